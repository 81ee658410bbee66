#pragma once
// Buttons: a push button, and the two that hold a tick (a check box, a radio button).

#include "gui/win32/Control.h"

namespace velmo {

class TButton : public TControl {
public:
    using TControl::TControl;
    // The args' style may add BS_NOTIFY (a scrolling panel brings it into view when it takes the
    // focus) or BS_DEFPUSHBUTTON.
    static TButton Create(const TCreateArgs& args);
    static bool Is(HWND window);

    // Drawn as the button Enter presses.
    void SetDefault(bool isDefault) const;
    // The identifier it reports: IDOK or IDCANCEL make it a dialog's answer to Enter or Escape.
    void SetCommandId(int id) const;
};

// What a check box and a radio button share: a tick the user clicks.
class TTickButton : public TControl {
public:
    using TControl::TControl;
    bool Ticked() const;
    void SetTicked(bool ticked) const;
};

class TCheckBox : public TTickButton {
public:
    using TTickButton::TTickButton;
    static TCheckBox Create(const TCreateArgs& args);
    static bool Is(HWND window);
};

// Radio buttons made one after another form a group once the first starts it (StartGroup);
// choosing one unticks the others.
class TRadioButton : public TTickButton {
public:
    using TTickButton::TTickButton;
    static TRadioButton Create(const TCreateArgs& args);
    static bool Is(HWND window);
};

} // namespace velmo
