/*
 * Fills and queries a tab control through messages; the pages themselves are not its children.
 */
#include "gui/win32/Tabs.h"

#include <commctrl.h>

namespace velmo {

TTabs TTabs::Create(const TCreateArgs& args)
{
    return TTabs(Make(WC_TABCONTROLW, WS_TABSTOP | WS_CLIPSIBLINGS, 0, args));
}

bool TTabs::Is(HWND window)
{
    return OfClass(window, WC_TABCONTROLW);
}

void TTabs::AddTab(const std::wstring& caption) const
{
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    // pszText is not const, so it gets a copy, which the control copies in turn.
    std::wstring text = caption;
    item.pszText = text.data();
    const auto count = SendMessageW(hwnd, TCM_GETITEMCOUNT, 0, 0);
    SendMessageW(hwnd, TCM_INSERTITEMW, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&item));
}

int TTabs::Selected() const
{
    return static_cast<int>(SendMessageW(hwnd, TCM_GETCURSEL, 0, 0));
}

void TTabs::Select(int tab) const
{
    // The parent gets no TCN_SELCHANGE for this, so the caller must switch the page itself.
    SendMessageW(hwnd, TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
}

RECT TTabs::PageArea() const
{
    RECT frame;
    GetWindowRect(hwnd, &frame);
    // The RECT is mapped as two points, its corners.
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&frame), 2);
    // FALSE turns the control's outer rectangle into the page area.
    SendMessageW(hwnd, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&frame));
    return frame;
}

} // namespace velmo
