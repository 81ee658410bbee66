#pragma once
// What the designer keeps beside its controls while a project is edited: its own copies of the
// installation buttons, the working copy of the title font, the file name and the changed flag.
// The window owns it; the General tab, the buttons editor and the copying procedures share it.

#include "project/uFont.h"
#include "project/uGlobals.h"

#include <QString>

struct TDesignerDocument {
    // The installation buttons being edited; entry i is row i of lbxInstallationButtons. Copies:
    // none is shared with the project's button list.
    TButtonList Buttons;
    // The title font as the font dialog left it (what lblFont shows).
    TFont TitleFont;
    // Full path of the file last opened or saved; empty for a new project.
    QString CurrentFileName;
    // True while the controls hold edits that have not been saved.
    bool Changed = false;
};
