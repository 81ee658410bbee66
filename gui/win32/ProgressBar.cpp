/*
 * Creates the common progress control and passes it range and position as messages.
 */
#include "gui/win32/ProgressBar.h"

#include <commctrl.h>

namespace velmo {

TProgressBar TProgressBar::Create(const TCreateArgs& args)
{
    return TProgressBar(Make(PROGRESS_CLASSW, 0, 0, args));
}

bool TProgressBar::Is(HWND window)
{
    return OfClass(window, PROGRESS_CLASSW);
}

void TProgressBar::SetRange(int maximum) const
{
    // This message takes 32-bit ends; PBM_SETRANGE would cut them to 16.
    SendMessageW(hwnd, PBM_SETRANGE32, 0, maximum);
}

void TProgressBar::SetPosition(int position) const
{
    SendMessageW(hwnd, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

} // namespace velmo
