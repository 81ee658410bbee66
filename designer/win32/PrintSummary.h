#pragma once
// The printed summary on the default printer, drawn with GDI from the core's placed texts, without
// a dialog.

#include "designer/core/Summary.h"

#include <windows.h>

namespace velmo {

// False, with the message shown over `window`, when there is no default printer or the job could
// not be printed.
bool PrintSummaryWin32(HWND window, const TProjectSettings& project, const TSummaryChecks& checks);

} // namespace velmo
