/*
 * Pumps the thread's messages until the window is destroyed, offering each to the caller's hook,
 * then the accelerators, then dialog navigation, before ordinary dispatch.
 */
#include "gui/win32/uMessageLoop.h"

void RunWindowLoop(HWND window, HACCEL accelerators, const std::function<bool(const MSG& message)>& before)
{
    MSG message;
    while (IsWindow(window)) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (got < 0)
            return;
        if (before && before(message))
            continue;
        // Messages of the thread's other windows must not trigger this window's accelerators.
        const bool ours = message.hwnd == window || IsChild(window, message.hwnd);
        if (ours && accelerators && TranslateAcceleratorW(window, accelerators, &message))
            continue;
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}
