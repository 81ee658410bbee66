#pragma once
// The operating-systems dialog of SetupDesigner.exe: a check list of the systems, ticked where the
// project has a start-command column, as the core's form holds them.

#include "designer/core/SystemColumnsForm.h"

#include <windows.h>

namespace velmo {

// Shows `form` over `owner`; true, with the ticks the user left, on OK.
bool EditSystemColumnsWin32(HWND owner, TSystemColumnsForm& form);

} // namespace velmo
