#pragma once
// The start-commands dialog of SetupDesigner.exe: the commands of one installation button for one
// language, one for every operating system or one per system, as the core's form holds them.

#include "designer/core/StartCommandsForm.h"

#include <windows.h>

namespace velmo {

// Shows `form` over `owner`; true, with the form as the user left it (tidied), on OK.
bool EditStartCommandsWin32(HWND owner, TStartCommandsForm& form);

} // namespace velmo
