#pragma once
// Windows of our own classes: each class's procedure hands every message to the object that made
// the window, so that a window is an object with one message handler and no global state.

#include <windows.h>

namespace velmo {

class TMessageTarget {
public:
    // Every message of the window, WM_NCCREATE first; what it does not handle goes to
    // DefWindowProcW.
    virtual LRESULT Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;

protected:
    ~TMessageTarget() = default;
};

struct TWindowClass {
    const wchar_t* Name;
    UINT Style = 0; // CS_ flags
    HBRUSH Background = nullptr;
    HICON Icon = nullptr;
    HICON SmallIcon = nullptr;
};

// Registers the class once per process; later calls with the same name do nothing.
void RegisterTargetClass(HINSTANCE instance, const TWindowClass& windowClass);

// Registers a class of this program's own controls once per process (the arrow cursor); later
// calls with the same name do nothing.
void RegisterControlClass(const wchar_t* name, WNDPROC procedure, HBRUSH background = nullptr, UINT style = 0);

// Creates a window of a class registered above, whose messages go to `target`.
HWND CreateTargetWindow(TMessageTarget& target, HINSTANCE instance, const wchar_t* className, DWORD exStyle,
                        DWORD style, const wchar_t* caption, RECT frame, HWND parent, HMENU menu = nullptr);

// The window's client area of `width` x `height` pixels, centred on the screen.
void CentreWithClientSize(HWND window, int width, int height, bool activate = false);

} // namespace velmo
