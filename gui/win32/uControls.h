#pragma once
// Child controls made from a table: a row names the system class, its styles, its identifier and
// its place in pixels at 96 dots per inch; the control is placed at the window's dots per inch and
// takes the given font.

#include <windows.h>

#include <optional>
#include <string>

struct TControlSpec {
    const wchar_t* Class; // a system class (WC_EDITW, L"BUTTON", ...)
    DWORD Style;          // besides WS_CHILD
    DWORD ExStyle;
    int Id;
    RECT Place; // left, top, right, bottom at 96 dpi, in the parent's client area
    std::wstring Text;
};

HWND MakeControl(HWND parent, const TControlSpec& row, int dpi, HFONT font);

// The control's place at 96 dpi scaled to `dpi`, in `parent`'s client area.
void PlaceControl(HWND control, RECT place, int dpi);

// The text of a control as UTF-16.
std::wstring WindowText(HWND control);

// The colours a disabled static text, group box or edit box asks its parent for: the text grey on
// the button face, as a disabled control looks (some systems leave a group box's caption black).
// None for an enabled control: its parent's usual answer stands.
std::optional<LRESULT> DisabledColours(UINT message, WPARAM wParam, LPARAM lParam);
