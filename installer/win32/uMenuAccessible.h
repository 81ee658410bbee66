#pragma once
// What a screen reader sees of the Win32 menu: the window's client area as an accessible object
// whose children are the language box (the real combo box) and one push button per drawn menu
// button, named by its title, described by its hint, with focus and highlight as states, and
// pressed by the default action. Handed out through WM_GETOBJECT.

#include <windows.h>

#include <oleacc.h>

#include <string>

// What the object asks of the window; buttons are numbered from 0 in the button list's order.
class IAccessibleMenu {
public:
    virtual ~IAccessibleMenu() = default;
    virtual HWND MenuWindow() const = 0;
    virtual HWND LanguageBox() const = 0;
    virtual int ButtonCount() const = 0;
    virtual std::wstring ButtonTitle(int button) const = 0;
    virtual std::wstring ButtonHint(int button) const = 0;
    // In screen pixels.
    virtual RECT ButtonRect(int button) const = 0;
    // -1 when no button has the keyboard focus.
    virtual int FocusedButton() const = 0;
    virtual int HighlightedButton() const = 0;
    virtual void FocusButton(int button) = 0;
    virtual void PressButton(int button) = 0;
};

// The child id of a button for the object's children (the language box is child 1).
inline LONG AccessibleChildOf(int button)
{
    return button + 2;
}

// The object for WM_GETOBJECT with OBJID_CLIENT. Disconnect it when the window goes: what a
// client still holds then answers that the object is gone.
class TMenuAccessible;
TMenuAccessible* NewMenuAccessible(IAccessibleMenu& menu);
LRESULT AnswerGetObject(TMenuAccessible* object, WPARAM wParam);
void DisconnectMenuAccessible(TMenuAccessible* object);
