#pragma once
// The start-commands dialog's data: the commands of one installation button for one language,
// one for every operating system or one per system. The dialog shows the form and gives it back;
// what is loaded, tidied and stored is decided here. Texts are UTF-8 here and stored in the code
// page of the row's language, as the installer reads them.

#include "designer/core/DesignerDocument.h"
#include "project/CodePages.h"

#include <optional>
#include <string>
#include <vector>

namespace velmo {

struct TStartCommandsForm {
    std::string Caption;                  // "<button name> - <language>"
    bool Dependent = false;               // "OS Dependent" chosen
    std::string Common;                   // edStartCommand: the command for every system
    std::vector<std::string> SystemNames; // a row per operating system
    std::vector<std::string> PerSystem;   // the command of each row
    TCodePage Page = TCodePage::Western1252;
    std::string Language; // the row's language name, for the boxes' refusals
};

// Widens the button's table to one column per operating system (kept even when the dialog is then
// cancelled) and fills the form from row `row` of the button.
TStartCommandsForm LoadStartCommands(const TDesignerDocument& document, TMenuButton& button, int row);

// A command as OK leaves it: blanks and control characters trimmed, and a leading "\" unless empty.
std::string TidyCommand(const std::string& command);
// Tidies every command of the form, as OK does.
void TidyStartCommands(TStartCommandsForm& form);

// What a command box refuses (see DesignerFields.h); `system` -1 for the command of every system.
std::optional<std::string> CommandRefusal(const TStartCommandsForm& form, const std::string& text, int system);

// Stores the form (tidied first) into row `row`: every command, whichever choice is made, and the
// choice as "1" or "0".
void StoreStartCommands(TMenuButton& button, int row, TStartCommandsForm form);

} // namespace velmo
