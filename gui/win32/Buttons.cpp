/*
 * Makes push buttons, check boxes and radio buttons, all of the one system class "Button", and
 * tells them apart by the type in their window style. Each Is first checks the class, then
 * compares that type; ticks are read and set by message, so the control itself holds the state.
 */
#include "gui/win32/Buttons.h"

namespace velmo {

namespace {

// The kind of button a "Button" window is, or -1 for another class.
LONG_PTR ButtonType(HWND window, bool isButton)
{
    // The types are numbers, not flags: BS_AUTOCHECKBOX is 3, which contains the bits of 1 and 2.
    // Hence the mask and whole comparisons in the callers.
    return isButton ? GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK : -1;
}

} // namespace

TButton TButton::Create(const TCreateArgs& args)
{
    return TButton(Make(L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, args));
}

bool TButton::Is(HWND window)
{
    const LONG_PTR type = ButtonType(window, OfClass(window, L"Button"));
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

void TButton::SetDefault(bool isDefault) const
{
    SendMessageW(hwnd, BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void TButton::SetCommandId(int id) const
{
    SetWindowLongPtrW(hwnd, GWLP_ID, id);
}

bool TTickButton::Ticked() const
{
    // The third state of a three-state box, BST_INDETERMINATE, reads as not ticked.
    return SendMessageW(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TTickButton::SetTicked(bool ticked) const
{
    // BM_SETCHECK sends the parent no BN_CLICKED, and ticking one radio button this way does not
    // untick the rest of its group.
    SendMessageW(hwnd, BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0);
}

TCheckBox TCheckBox::Create(const TCreateArgs& args)
{
    return TCheckBox(Make(L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 0, args));
}

bool TCheckBox::Is(HWND window)
{
    const LONG_PTR type = ButtonType(window, OfClass(window, L"Button"));
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}

TRadioButton TRadioButton::Create(const TCreateArgs& args)
{
    return TRadioButton(Make(L"BUTTON", BS_AUTORADIOBUTTON | WS_TABSTOP, 0, args));
}

bool TRadioButton::Is(HWND window)
{
    const LONG_PTR type = ButtonType(window, OfClass(window, L"Button"));
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

} // namespace velmo
