#pragma once
// The designer window's controls that its code reaches by name, made from the core's table and held
// by type, each name looked up once: a name the table lacks, or a control of another kind, stops
// the window at its making. The General tab's come with the window; the Installation Buttons
// tab's when that tab is first shown.

#include "designer/win32/ControlTable.h"
#include "gui/win32/Buttons.h"
#include "gui/win32/CheckList.h"
#include "gui/win32/Edit.h"
#include "gui/win32/Lists.h"
#include "gui/win32/Statics.h"
#include "gui/win32/Tabs.h"

namespace velmo {

struct TGeneralControls {
    TGeneralControls() = default;
    explicit TGeneralControls(const TControlTable& table);

    TTabs PageControl1;
    TEdit edProductNumber;
    TButton btnTitleFont;
    TComboBox cmbIcons;
    TPicture imIcon;
    TCheckBox chkGotoProducts;
    TCheckList chklbxManual;
};

struct TButtonsControls {
    explicit TButtonsControls(const TControlTable& table);

    TListBox lbxInstallationButtons;
    TButton btnAdd;
    TButton btnDelete;
    TButton btnMoveUp;
    TButton btnMoveDown;
    TButton btnSystems;
    TEdit edSelectedButtonName;
    // The scrolling box of the selected button's language rows (a panel, Panel.h).
    HWND scrbxSelectedButton;
};

} // namespace velmo
