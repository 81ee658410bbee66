/*
 * Asks user32 for the window's own dpi and falls back on the screen's.
 */
#include "gui/win32/Dpi.h"

namespace velmo {

int DpiOf(HWND window)
{
    using TGetDpiForWindow = UINT(WINAPI*)(HWND);
    // Looked up by name, once, since a direct import would stop the program loading on a Windows
    // without it.
    static const auto getDpi = reinterpret_cast<TGetDpiForWindow>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpi && window)
        return static_cast<int>(getDpi(window));
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

} // namespace velmo
