// Placeholder until the button actions land.
#include "installer/uMenuActions.h"

void MenuClick(const TMenuButton&, QWidget*) {}
