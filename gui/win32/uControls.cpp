/*
 * Creates, moves, reads and colours child controls through Win32 calls, keeping no state of its
 * own. Places arrive at 96 dots per inch and are scaled here, so a caller must not scale them
 * first.
 */
#include "gui/win32/uControls.h"

#include "gui/win32/uDpi.h"

HWND MakeControl(HWND parent, const TControlSpec& row, int dpi, HFONT font)
{
    const RECT& p = row.Place;
    // Width and height are scaled as differences rather than as scaled edges, so controls of equal
    // size stay equal wherever they stand.
    HWND control = CreateWindowExW(row.ExStyle, row.Class, row.Text.c_str(), WS_CHILD | row.Style, Scaled(p.left, dpi),
                                   Scaled(p.top, dpi), Scaled(p.right - p.left, dpi), Scaled(p.bottom - p.top, dpi),
                                   parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.Id)), nullptr, nullptr);
    if (control && font)
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

void PlaceControl(HWND control, RECT place, int dpi)
{
    SetWindowPos(control, nullptr, Scaled(place.left, dpi), Scaled(place.top, dpi),
                 Scaled(place.right - place.left, dpi), Scaled(place.bottom - place.top, dpi),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

std::wstring WindowText(HWND control)
{
    // The extra unit holds the terminating null that GetWindowTextW writes; the second resize cuts
    // the string to the units copied, so a failed read gives an empty text.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::optional<LRESULT> DisabledColours(UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((message != WM_CTLCOLORSTATIC && message != WM_CTLCOLORBTN) || IsWindowEnabled(reinterpret_cast<HWND>(lParam)))
        return std::nullopt;
    const auto dc = reinterpret_cast<HDC>(wParam);
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}
