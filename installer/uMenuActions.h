#pragma once
// What a click on a menu button does, wired to the platform layer and the dialogs. The installer
// window binds these to the parts of each button's view.

#include "project/uMenuButton.h"

class QWidget;

// The click action. `sender` is the part that was clicked; the Exit button closes its window.
void MenuClick(const TMenuButton& button, QWidget* sender);
