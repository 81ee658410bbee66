#pragma once
// Which of the designer's controls are enabled, decided from the document (or the start-commands
// form) for both front ends: the manual's controls follow "Read manual", the selected button's
// follow the selection, the move buttons whether the selection can move; in the start-commands
// dialog the common command's controls follow "for every operating system" and the per-system ones
// "OS Dependent". Every other control is always enabled.

#include "designer/core/DesignerDocument.h"
#include "designer/core/StartCommandsForm.h"

#include <string>
#include <vector>

namespace velmo {

// The generated rows: a language row of the buttons editor (its name, title and hint boxes and its
// "..." button), and a system row of the start-commands dialog (its name and command box).
inline constexpr const char* LanguageRowControl = "language row";
inline constexpr const char* SystemRowControl = "system row";

// The named controls whose state follows something, for the front ends to enable anew when it
// changes: "Read manual", the selected button (the move buttons too), and in the start-commands
// dialog the choice of one command or one per system. A front end passes over a name it does not
// make (a hidden control, a panel that is no window of its own).
const std::vector<std::string>& ReadManualControls();
const std::vector<std::string>& SelectedButtonControls();
const std::vector<std::string>& StartCommandChoiceControls();

// Whether the control named `control` (as in DesignerLayout.h, or one of the rows above) is
// enabled.
bool ControlEnabled(const TDesignerDocument& document, const std::string& control);
bool StartCommandControlEnabled(const TStartCommandsForm& form, const std::string& control);

} // namespace velmo
