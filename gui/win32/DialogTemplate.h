#pragma once
// Dialogs without resource scripts: an empty modal frame in the dialog font, built in memory, whose
// procedure adds the controls at their pixel places when it starts.

#include <windows.h>

#include <vector>

namespace velmo {

// The template of an empty modal dialog with a caption and a close box, in "MS Shell Dlg" 8 pt.
std::vector<WORD> EmptyDialogTemplate();

// Runs `procedure` on an empty dialog over `owner`, `parameter` as WM_INITDIALOG's lParam;
// returns what EndDialog was given.
INT_PTR RunDialog(HWND owner, DLGPROC procedure, LPARAM parameter);

// The font of a dialog made so, which its controls take.
HFONT DialogFontOf(HWND dialog);

} // namespace velmo
