#pragma once
// A click on a menu button in the Qt front end: the core's decision carried out with the language
// dialog, error boxes over the window of the clicked part, and Exit closing that window.

#include "installer/core/MenuClick.h"

class QWidget;

namespace velmo {

// The click action. `sender` is the part that was clicked; the Exit button closes the first
// window among its parents. An error of an inconsistent project is shown by the standard error
// report; it never escapes.
void ClickMenuButton(const TMenuButton& button, QWidget* sender, const TClickContext& context);
// The press handler of the bar and its round end: runs the click action at once, whichever mouse
// button was pressed.
void MenuMouseDown(const TMenuButton& button, QWidget* sender, const TClickContext& context);

} // namespace velmo
