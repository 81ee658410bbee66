/*
 * Registers a window class whose procedure scrolls its child controls and passes their reports to
 * the parent. The scroll bar holds the only record of the position: the wheel, the bar, focus
 * changes and callers all go through Scroll, which moves the controls and the bar together. The
 * content height must be set before scrolling has a range to work in.
 */
#include "gui/win32/Panel.h"

#include "gui/win32/Dpi.h"
#include "gui/win32/Window.h"

#include <algorithm>

namespace velmo {

namespace {

const wchar_t* const ClassName = L"VelmoPanel";

// `to` is the position a thumb request goes to when the request is not the thumb's own.
void Scroll(HWND panel, WPARAM request, int to = -1)
{
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(panel, SB_VERT, &info);
    // One step is 21 pixels at 96 dpi, so 42 at 192.
    const int line = Scaled(21, DpiOf(panel));
    const int thumbTo = to;
    to = info.nPos;
    switch (LOWORD(request)) {
    case SB_LINEUP: to -= line; break;
    case SB_LINEDOWN: to += line; break;
    case SB_PAGEUP: to -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: to += static_cast<int>(info.nPage); break;
    // nTrackPos has the full 32-bit thumb position; the request itself carries only 16 bits of it.
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: to = thumbTo >= 0 ? thumbTo : info.nTrackPos; break;
    default: break;
    }
    // The last position shows the final page: contents of 500 in a page of 200 have nMax 499, so
    // 499 - 200 + 1 = 300.
    to = std::clamp(to, 0, std::max(0, info.nMax - static_cast<int>(info.nPage) + 1));
    if (to == info.nPos)
        return;
    // The contents move against the position: going from 0 to 42 shifts the controls by -42.
    ScrollWindowEx(panel, 0, info.nPos - to, nullptr, nullptr, nullptr, nullptr,
                   SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    info.fMask = SIF_POS;
    info.nPos = to;
    SetScrollInfo(panel, SB_VERT, &info, TRUE);
}

// Scrolls the panel so that `control`, which has just taken the focus, lies inside it: the user
// types into what the user sees.
void ScrollIntoView(HWND panel, HWND control)
{
    // Only direct children count, and only where there is a bar to scroll with.
    if (!(GetWindowLongPtrW(panel, GWL_STYLE) & WS_VSCROLL) || GetParent(control) != panel)
        return;
    RECT client;
    RECT place;
    GetClientRect(panel, &client);
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, panel, reinterpret_cast<POINT*>(&place), 2);
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(panel, SB_VERT, &info);
    int to = info.nPos;
    // Scrolls no further than needed. In a panel 200 high, a control from 190 to 215 moves up by
    // min(190, 15) = 15; one taller than the panel stops with its top at the upper edge.
    if (place.top < 0)
        to += place.top;
    else if (place.bottom > client.bottom)
        to += std::min(place.top, place.bottom - client.bottom);
    if (to != info.nPos)
        Scroll(panel, MAKEWPARAM(SB_THUMBPOSITION, 0), to);
}

LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == EN_SETFOCUS || HIWORD(wParam) == BN_SETFOCUS)
            ScrollIntoView(panel, reinterpret_cast<HWND>(lParam));
        // The parent's result is returned as it is, since the colour messages below need its
        // brush.
        return SendMessageW(GetParent(panel), message, wParam, lParam);
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX: return SendMessageW(GetParent(panel), message, wParam, lParam);
    case WM_VSCROLL: Scroll(panel, wParam); return 0;
    // Each wheel message moves one line, however large its delta.
    case WM_MOUSEWHEEL: Scroll(panel, GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? SB_LINEUP : SB_LINEDOWN); return 0;
    default: return DefWindowProcW(panel, message, wParam, lParam);
    }
}

} // namespace

HWND MakePanel(HWND parent, RECT frame, bool scrolls)
{
    RegisterControlClass(ClassName, PanelProc, GetSysColorBrush(COLOR_BTNFACE));
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | (scrolls ? WS_VSCROLL : 0);
    // WS_EX_CONTROLPARENT lets the dialog manager's Tab search go into the panel's children.
    return CreateWindowExW(WS_EX_CONTROLPARENT, ClassName, nullptr, style, frame.left, frame.top,
                           frame.right - frame.left, frame.bottom - frame.top, parent, nullptr, instance, nullptr);
}

int PanelScrollPosition(HWND panel)
{
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(panel, SB_VERT, &info);
    return info.nPos;
}

void ScrollPanelTo(HWND panel, int position)
{
    // A negative position would make Scroll take the thumb's own, so it is raised to 0.
    Scroll(panel, MAKEWPARAM(SB_THUMBPOSITION, 0), std::max(0, position));
}

void SetPanelContentHeight(HWND panel, int height)
{
    RECT client;
    GetClientRect(panel, &client);
    // The range includes both ends, hence height - 1. The bar returns to 0 but no control moves,
    // so the controls must stand at their unscrolled places.
    SCROLLINFO info{sizeof info,
                    SIF_RANGE | SIF_PAGE | SIF_POS,
                    0,
                    std::max(0, height - 1),
                    static_cast<UINT>(client.bottom),
                    0,
                    0};
    SetScrollInfo(panel, SB_VERT, &info, TRUE);
}

} // namespace velmo
