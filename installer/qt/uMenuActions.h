#pragma once
// What a click on a menu button does, wired to the platform layer and the dialogs. The installer
// window binds these to the parts of each button's view.

#include "project/uMenuButton.h"

class QWidget;

// The click action. `sender` is the part that was clicked; the Exit button closes the first
// window among its parents. An error of an inconsistent project is shown by the standard error
// report; it never escapes.
void MenuClick(const TMenuButton& button, QWidget* sender);
// The press handler of the bar and its round end: runs the click action at once, whichever mouse
// button was pressed.
void MenuMouseDown(const TMenuButton& button, QWidget* sender);
