#include "gui/win32/MessageLoop.h"

namespace velmo {

namespace {

bool Takes(HWND window, HWND control)
{
    return control && IsWindow(control) && IsChild(window, control) && IsWindowVisible(control) &&
           IsWindowEnabled(control);
}

// Keeps the focus on a shown control of `window`. The dialog manager looks for a mnemonic by
// walking the shown controls from the focus round to it again: from a hidden control it never
// comes back, and the window stops answering.
void KeepFocusOnControls(HWND window, HWND& kept)
{
    const HWND focus = GetFocus();
    if (focus && focus != window && IsChild(window, focus) && IsWindowVisible(focus)) {
        kept = focus;
        return;
    }
    if (GetActiveWindow() != window || !IsWindowEnabled(window) || IsIconic(window))
        return;
    if (focus && focus != window && !IsChild(window, focus))
        return;
    const HWND to = Takes(window, kept) ? kept : GetNextDlgTabItem(window, nullptr, FALSE);
    if (to && to != focus)
        SetFocus(to);
}

} // namespace

HWND FirstTabStop(HWND container)
{
    return GetNextDlgTabItem(container, nullptr, FALSE);
}

void RunWindowLoop(HWND window, HACCEL accelerators, const std::function<bool(const MSG& message)>& before,
                   TFocusRule focusRule)
{
    HWND kept = nullptr; // the control that had the focus last
    const bool onControls = focusRule == TFocusRule::OnControls;
    MSG message;
    while (IsWindow(window)) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (got < 0)
            return;
        if (onControls) {
            KeepFocusOnControls(window, kept);
            // A key meant for a control that was hidden meanwhile goes to the one that has the focus now.
            if (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST && IsChild(window, message.hwnd) &&
                !IsWindowVisible(message.hwnd) && GetFocus())
                message.hwnd = GetFocus();
        }
        if (before && before(message))
            continue;
        const bool ours = message.hwnd == window || IsChild(window, message.hwnd);
        if (ours && accelerators && TranslateAcceleratorW(window, accelerators, &message))
            continue;
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // A dialog or message box that ended while the message was handled leaves the focus on
        // the window itself.
        if (onControls && IsWindow(window))
            KeepFocusOnControls(window, kept);
    }
}

} // namespace velmo
