/*
 * Decides first whether the message and the control's state call for an answer, then sets both
 * colours on the control's device context.
 */
#include "gui/win32/DisabledColours.h"

namespace velmo {

std::optional<LRESULT> DisabledColours(UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((message != WM_CTLCOLORSTATIC && message != WM_CTLCOLORBTN) || IsWindowEnabled(reinterpret_cast<HWND>(lParam)))
        return std::nullopt;
    const auto dc = reinterpret_cast<HDC>(wParam);
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    // The system owns this brush, so it is not to be deleted.
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

} // namespace velmo
