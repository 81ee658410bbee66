/*
 * Ties windows to C++ objects: a class registered with RegisterTargetClass gets a shared
 * procedure, and CreateTargetWindow hands the object's address through creation to it. The
 * procedure keeps that address in the window's user data and sends messages on to the object.
 * Controls with a procedure of their own use RegisterControlClass instead.
 */
#include "gui/win32/Window.h"

namespace velmo {

namespace {

LRESULT CALLBACK TargetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The address arrives with WM_NCCREATE. The target gets this message too and must answer it
    // with nonzero, or the creation fails.
    if (message == WM_NCCREATE) {
        auto* target = static_cast<TMessageTarget*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(target));
    }
    auto* target = reinterpret_cast<TMessageTarget*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Cleared at the window's last message, which the target still receives through the local
    // pointer.
    if (message == WM_NCDESTROY)
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    // Some messages, such as WM_GETMINMAXINFO, can come before WM_NCCREATE, when no target is set
    // yet.
    if (!target)
        return DefWindowProcW(window, message, wParam, lParam);
    return target->Message(window, message, wParam, lParam);
}

} // namespace

void RegisterTargetClass(HINSTANCE instance, const TWindowClass& windowClass)
{
    WNDCLASSEXW known{};
    known.cbSize = sizeof known;
    // The first registration of a name stands; later calls with other settings change nothing.
    if (GetClassInfoExW(instance, windowClass.Name, &known))
        return;
    WNDCLASSEXW registered{};
    registered.cbSize = sizeof registered;
    registered.style = windowClass.Style;
    registered.lpfnWndProc = TargetProc;
    registered.hInstance = instance;
    registered.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    registered.hbrBackground = windowClass.Background;
    registered.hIcon = windowClass.Icon;
    registered.hIconSm = windowClass.SmallIcon;
    registered.lpszClassName = windowClass.Name;
    RegisterClassExW(&registered);
}

void RegisterControlClass(const wchar_t* name, WNDPROC procedure, HBRUSH background, UINT style)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW known{};
    known.cbSize = sizeof known;
    if (GetClassInfoExW(instance, name, &known))
        return;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

HWND CreateTargetWindow(TMessageTarget& target, HINSTANCE instance, const wchar_t* className, DWORD exStyle,
                        DWORD style, const wchar_t* caption, RECT frame, HWND parent, HMENU menu)
{
    // The class must come from RegisterTargetClass, and the target must outlive the window, which
    // keeps only its address.
    return CreateWindowExW(exStyle, className, caption, style, frame.left, frame.top, frame.right - frame.left,
                           frame.bottom - frame.top, parent, menu, instance, &target);
}

void CentreWithClientSize(HWND window, int width, int height, bool activate)
{
    // Starts from the client area and grows it by borders, caption and menu.
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), GetMenu(window) != nullptr,
                       static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    // Left and top turn negative: with borders of 8, a width of 400 spans -8 to 408, so 416.
    const int outerWidth = frame.right - frame.left;
    const int outerHeight = frame.bottom - frame.top;
    // Centred on the primary monitor: 416 wide on 1920 starts at 752.
    SetWindowPos(window, nullptr, (GetSystemMetrics(SM_CXSCREEN) - outerWidth) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - outerHeight) / 2, outerWidth, outerHeight,
                 SWP_NOZORDER | (activate ? 0 : SWP_NOACTIVATE));
}

} // namespace velmo
