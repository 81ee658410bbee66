#pragma once
// What a screen reader sees of the Win32 menu: the window's client area as an accessible object
// whose children are the language box (the real combo box) and one push button per drawn menu
// button, named by its title, described by its hint, with focus and highlight as states, and
// pressed by the default action. Handed out through WM_GETOBJECT.

#include <windows.h>

#include <oleacc.h>

#include <functional>
#include <string>

namespace velmo {

// What the object asks of the window; buttons are numbered from 0 in the button list's order.
struct TAccessibleMenu {
    HWND Window = nullptr; // the menu window
    HWND Combo = nullptr;  // its language box
    std::function<std::wstring()> LanguageBoxName;
    std::function<int()> CountButtons;
    std::function<std::wstring(int button)> TitleOf;
    std::function<std::wstring(int button)> HintOf;
    // In screen pixels.
    std::function<RECT(int button)> ScreenRectOf;
    // -1 when no button has the keyboard focus.
    std::function<int()> KeyboardFocus;
    std::function<int()> LitButton;
    std::function<void(int button)> MoveFocusTo;
    std::function<void(int button)> Press;
};

// The child id of a button for the object's children (the language box is child 1).
inline LONG AccessibleChildOf(int button)
{
    return button + 2;
}

// The object for WM_GETOBJECT with OBJID_CLIENT. Disconnect it when the window goes: what a
// client still holds then answers that the object is gone.
class TMenuAccessible;
TMenuAccessible* NewMenuAccessible(TAccessibleMenu menu);
LRESULT AnswerGetObject(TMenuAccessible* object, WPARAM wParam);
void DisconnectMenuAccessible(TMenuAccessible* object);

} // namespace velmo
