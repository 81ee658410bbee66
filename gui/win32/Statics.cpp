/*
 * Creates the fixed parts of a window from two system classes: labels, pictures and lines are all
 * "STATIC", set apart by style alone.
 */
#include "gui/win32/Statics.h"

namespace velmo {

TLabel TLabel::Create(const TCreateArgs& args)
{
    return TLabel(Make(L"STATIC", SS_LEFT, 0, args));
}

TPicture TPicture::Create(const TCreateArgs& args)
{
    return TPicture(Make(L"STATIC", SS_ICON | SS_CENTERIMAGE, 0, args));
}

HICON TPicture::SetIcon(HICON icon) const
{
    return reinterpret_cast<HICON>(SendMessageW(hwnd, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0));
}

TGroupBox TGroupBox::Create(const TCreateArgs& args)
{
    return TGroupBox(Make(L"BUTTON", BS_GROUPBOX, 0, args));
}

bool TGroupBox::Is(HWND window)
{
    // Push buttons and check boxes share the class "Button", so the style's type bits must decide.
    return OfClass(window, L"Button") && (GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

TLine TLine::Create(const TCreateArgs& args)
{
    return TLine(Make(L"STATIC", SS_ETCHEDVERT, 0, args));
}

} // namespace velmo
