#pragma once
// The colours a disabled static text, group box or edit box asks its parent for: the text grey on
// the button face, as a disabled control looks (some systems leave a group box's caption black).

#include <windows.h>

#include <optional>

namespace velmo {

// The answer to WM_CTLCOLORSTATIC or WM_CTLCOLORBTN for a disabled control; none for an enabled
// control, whose parent's usual answer stands.
std::optional<LRESULT> DisabledColours(UINT message, WPARAM wParam, LPARAM lParam);

} // namespace velmo
