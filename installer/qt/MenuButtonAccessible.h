#pragma once
// What a screen reader sees of a Qt menu button: its round panel is a push button named by the
// button's title and described by its hint, with focus and highlight as states, and pressed by its
// default action, as in Setup.exe.

#include <QFrame>

#include <functional>

namespace velmo {

// The round panel of a menu button: the part that takes the keyboard focus.
class TButtonPanel : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;
    // What the default action does.
    std::function<void()> Press;
    // Whether the button is highlighted (the pointer or the keyboard is on it).
    bool Highlighted = false;
};

// Makes the panels known to the accessibility framework; once per program.
void InstallMenuButtonAccessibility();

} // namespace velmo
