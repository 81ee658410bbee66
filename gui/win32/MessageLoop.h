#pragma once
// The message loop of a window shown modally: Tab, the arrow keys, Enter and Escape move among its
// controls as in a dialog, its accelerators run its menu commands, and the loop returns once the
// window is gone. A WM_QUIT that arrives meanwhile is posted again for the loop outside.

#include <windows.h>

#include <functional>

namespace velmo {

enum class TFocusRule {
    // The window itself may hold the focus (it draws controls of its own).
    WindowMayHold,
    // The focus belongs on a control: given back to the one that had it when the window is
    // active again (after a dialog or a message box), and moved off a control that was hidden.
    OnControls,
};

// `before` sees each message first and returns true when it took it.
void RunWindowLoop(HWND window, HACCEL accelerators = nullptr,
                   const std::function<bool(const MSG& message)>& before = nullptr,
                   TFocusRule focusRule = TFocusRule::WindowMayHold);

// The first control of `container` that Tab stops at, or nullptr.
HWND FirstTabStop(HWND container);

} // namespace velmo
