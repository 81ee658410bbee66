/*
 * Creates a window of no size for the task bar and passes restoring and activation on to the
 * window it owns. The window procedure keeps no pointer to that window but asks
 * GetLastActivePopup, which answers with the window itself when there is no popup; hence the
 * comparisons.
 */
#include "installer/win32/TaskbarWindow.h"

namespace velmo {

namespace {

const wchar_t* const ClassName = L"VelmoTaskbarWindow";

LRESULT CALLBACK TaskbarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SYSCOMMAND:
        // Restored from the task bar: what it owns comes back with it, and takes the focus.
        if ((wParam & 0xFFF0) == SC_RESTORE) {
            ShowWindow(window, SW_RESTORE);
            if (HWND popup = GetLastActivePopup(window); popup && popup != window)
                SetForegroundWindow(popup);
            return 0;
        }
        break;
    case WM_ACTIVATE:
        // It never takes the focus itself: its installer window does.
        if (LOWORD(wParam) != WA_INACTIVE)
            if (HWND popup = GetLastActivePopup(window); popup && popup != window && IsWindowEnabled(popup))
                SetFocus(popup);
        // DefWindowProcW would give this window the focus on activation, so the message ends here.
        return 0;
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

TTaskbarWindow::TTaskbarWindow(HINSTANCE instance, const wchar_t* title)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = TaskbarProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = ClassName;
    RegisterClassExW(&windowClass);
    const int x = GetSystemMetrics(SM_CXSCREEN) / 2;
    const int y = GetSystemMetrics(SM_CYSCREEN) / 2;
    window = CreateWindowExW(WS_EX_APPWINDOW, ClassName, title, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, x,
                             y, 0, 0, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOWNOACTIVATE);
}

// Destroying an owner also destroys the windows it owns, so this object has to outlive the
// installer window.
TTaskbarWindow::~TTaskbarWindow()
{
    if (window)
        DestroyWindow(window);
}

} // namespace velmo
