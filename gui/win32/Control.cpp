/*
 * Carries out what all control wrappers share, through plain Win32 calls on the handle they hold.
 * Make creates the child windows for the kinds' Create functions, and OfClass serves their Is
 * tests. Places come in at 96 dpi and are scaled on the way to Windows.
 */
#include "gui/win32/Control.h"

#include "gui/win32/Dpi.h"

#include <cwchar>

namespace velmo {

std::wstring TControl::Text() const
{
    // One place more for the terminating null. The reported length may exceed the real one, so the
    // text is then cut to what was copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

void TControl::SetText(const std::wstring& text) const
{
    SetWindowTextW(hwnd, text.c_str());
}

void TControl::SetFont(HFONT font) const
{
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void TControl::Place(RECT place, int dpi) const
{
    // Size is scaled apart from position: at 144 dpi, left 10 and right 110 give x 15 and width
    // 150.
    SetWindowPos(hwnd, nullptr, Scaled(place.left, dpi), Scaled(place.top, dpi), Scaled(place.right - place.left, dpi),
                 Scaled(place.bottom - place.top, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
}

void TControl::SetTabStop(bool stops) const
{
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    SetWindowLongPtrW(hwnd, GWL_STYLE, stops ? style | WS_TABSTOP : style & ~LONG_PTR{WS_TABSTOP});
}

void TControl::StartGroup() const
{
    SetWindowLongPtrW(hwnd, GWL_STYLE, GetWindowLongPtrW(hwnd, GWL_STYLE) | WS_GROUP);
}

// Clears only this value's handle; copies of it still name the destroyed window.
void TControl::Destroy()
{
    if (hwnd)
        DestroyWindow(hwnd);
    hwnd = nullptr;
}

HWND TControl::Make(const wchar_t* className, DWORD style, DWORD exStyle, const TCreateArgs& args)
{
    const RECT& p = args.Place;
    const int dpi = args.Dpi;
    // For a child window the menu argument carries the control's identifier. The result is null if
    // creation fails.
    HWND control = CreateWindowExW(
        exStyle, className, args.Text.c_str(), WS_CHILD | (args.Visible ? WS_VISIBLE : 0) | style | args.Style,
        Scaled(p.left, dpi), Scaled(p.top, dpi), Scaled(p.right - p.left, dpi), Scaled(p.bottom - p.top, dpi),
        args.Parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(args.Id)), nullptr, nullptr);
    if (control && args.Font)
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(args.Font), FALSE);
    return control;
}

bool TControl::OfClass(HWND window, const wchar_t* className)
{
    wchar_t name[64] = L"";
    // Case is ignored, as Windows does with class names: "BUTTON" and "Button" are the same class.
    return window && GetClassNameW(window, name, 64) > 0 && _wcsicmp(name, className) == 0;
}

} // namespace velmo
