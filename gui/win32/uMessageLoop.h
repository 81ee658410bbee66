#pragma once
// The message loop of a window shown modally: Tab, the arrow keys, Enter and Escape move among its
// controls as in a dialog, its accelerators run its menu commands, and the loop returns once the
// window is gone. A WM_QUIT that arrives meanwhile is posted again for the loop outside.

#include <windows.h>

#include <functional>

// `before` sees each message first and returns true when it took it.
void RunWindowLoop(HWND window, HACCEL accelerators = nullptr,
                   const std::function<bool(const MSG& message)>& before = nullptr);
