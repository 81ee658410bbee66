#pragma once
// What a click on a menu button must do, decided from what the caller passes: the button, the
// project, the language the menu shows and the system (the running Windows version, the program
// drive, which files exist). Carrying it out (starting the program, opening the address, asking
// the language, showing the message, closing the window) is left to the caller, which owns the
// screen.

#include "platform/AsciiText.h"
#include "platform/Platform.h"
#include "project/Globals.h"
#include "project/Languages.h"
#include "project/MenuButton.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velmo {

// One command an installation button offers, with the language entry it came from.
struct TInstallCommand {
    std::uint8_t Language;
    // Program drive + command lower-cased (A-Z only) and trimmed: what the commands are compared by.
    std::string CommandLine;
    // The command trimmed, as the maker wrote it, in the code page of its language: what is started
    // (its arguments may be case-sensitive).
    std::string Command;
    // The language entry (row of the button's lists) it came from.
    int Row = 0;
};

// The commands an installation button offers on the system at `column` of the project's
// operating-system list, one per language entry that has a command, in the button's order, for the
// project's `buttonLanguages` entries.
// Throws the list errors of an inconsistent project: "List index out of bounds (%d)" at the first
// language entry the button lacks, or for column -1 at the first entry that takes its command from
// the start-command table.
std::vector<TInstallCommand> InstallationCommands(const TMenuButton& button, int buttonLanguages, int column,
                                                  const std::string& programDrive);

// "\manual\" + product number + "_" + the language's file code + ".pdf", from the disc's root.
std::string ManualFileName(const std::string& productNumber, std::uint8_t language);
// The registration page, with the product number encoded as a query value.
std::string RegistrationAddress(const std::string& productNumber);
std::string ProductsAddress();

// A command line for the Windows command-line rules: the text in double quotes, with the
// backslashes before a quote and the quotes inside escaped, so that it stays one argument.
std::string QuoteArgument(const std::string& text);
// A URL query value: letters, digits and -._~ stay, every other byte becomes %XX.
std::string PercentEncode(const std::string& text);

enum class TClickKind {
    ckNothing,     // nothing happens, no message
    ckRun,         // start `Target` as a new process
    ckAskLanguage, // ask the language among `Languages`, then take ClickAfterLanguage
    ckOpen,        // open the address `Target` with its associated program
    ckError,       // show the error message `Target`
    ckClose,       // close the window that holds the clicked part
};

// Texts in UTF-8 (paths and messages alike): a start command is converted from the code page of
// its language entry, a message from that of the menu's language.
struct TClickOutcome {
    TClickKind Kind = TClickKind::ckNothing;
    // ckRun: the command line; ckOpen: the address; ckError: the message text.
    std::string Target;
    // ckRun: the program's full path, which the command line starts.
    std::string Program;
    // ckRun, ckOpen: whether a failed start is reported, and with which message.
    bool ReportFailure = false;
    std::string FailureText;
    // ckAskLanguage: the languages offered, in order, and the button that asks.
    TLanguageList Languages;
    TButtonType AskingButton = btInstallation;
    // ckAskLanguage of an installation button: the command of each offered language (as
    // TInstallCommand::command).
    std::vector<std::string> CommandLines;
};

// What a click decides on besides the button.
struct TClickContext {
    const TProjectSettings& Project;
    // The language of the texts on the buttons: the messages and the language dialog use it.
    std::uint8_t CurrentLanguage;
    // The running system, the program drive and which files exist.
    platform::IPlatform& System;
};

// The outcome of a click on `button`. Throws the list errors of an inconsistent project before
// anything is started.
TClickOutcome ClickOutcome(const TMenuButton& button, const TClickContext& context);
// The outcome once the user answered a ckAskLanguage outcome: `language` 0 (cancelled) gives
// nothing; otherwise the run of the chosen language's command line, or for the manual the checks
// of the reader and the manual file and then their run.
TClickOutcome ClickAfterLanguage(const TClickOutcome& asked, std::uint8_t language, const TClickContext& context);

} // namespace velmo
