#pragma once
// The application's own window: invisible (no size), it carries the application title and icon on
// the task bar, and owns the installer window, whose caption stays its own. Minimizing the
// installer window minimizes this one, which hides what it owns; restoring it from the task bar
// brings them back.

#include <windows.h>

namespace velmo {

class TTaskbarWindow {
public:
    TTaskbarWindow(HINSTANCE instance, const wchar_t* title);
    ~TTaskbarWindow();
    TTaskbarWindow(const TTaskbarWindow&) = delete;
    TTaskbarWindow& operator=(const TTaskbarWindow&) = delete;

    HWND Handle() const { return window; }

private:
    HWND window = nullptr;
};

} // namespace velmo
