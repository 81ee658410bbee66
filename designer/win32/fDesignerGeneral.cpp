// The General tab of the designer window: the product's texts, the title font, the icon, the
// optional buttons and the manual's languages.
#include "designer/win32/fDesignerWin32.h"

#include "designer/core/uControlStates.h"
#include "designer/core/uDesignerFields.h"
#include "gui/win32/uCheckList.h"
#include "gui/win32/uDpi.h"
#include "installer/win32/uWin32Pictures.h"
#include "project/uIconNames.h"

#include <commctrl.h>

namespace {

// Replaces the rows of the combo box and selects one. A chosen of -1 leaves nothing selected.
void FillCombo(HWND combo, const std::vector<std::string>& rows, int chosen)
{
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const auto& row : rows)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(row).c_str()));
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
}

} // namespace

// Fills the tab from the document. The handlers are quiet while the boxes, ticks and lists are
// written, so the loading is not taken for edits; the icon and the manual's controls follow after
// that block, from the document's values.
void TDesignerWindow::ShowGeneral()
{
    {
        const auto quiet = events.Quiet();
        // The hidden fields have no boxes here.
        for (const TTextFieldInfo& field : GeneralTabFields())
            if (HWND box = controls[field.Control])
                SetBoxText(box, FieldText(document, field.Field));
        for (const TFlagField& flag : FlagFields())
            if (HWND box = controls[flag.Control])
                SendMessageW(box, BM_SETCHECK, document.*flag.Flag ? BST_CHECKED : BST_UNCHECKED, 0);
        FillCombo(controls["cmbIcons"], document.IconRows, document.Icon);
        std::vector<std::wstring> languages;
        for (const auto& name : document.ManualLanguageRows)
            languages.push_back(Wide(name));
        SetCheckListRows(controls["chklbxManual"], languages, document.ManualLanguageTicks);
    }
    ShowIcon();
    ShowReadManual();
}

void TDesignerWindow::ShowIcon()
{
    HWND picture = controls["imIcon"];
    // At its own size, centred where a 32-pixel icon goes, as the catalogue draws it.
    const bool known = document.Icon >= 0 && document.Icon < static_cast<int>(IconNames.size());
    // Without a known icon the size is that of the usual 32-pixel icon, but no image is loaded and
    // the picture is emptied.
    const int size = Scaled(known ? IconNaturalSize(IconNames[static_cast<std::size_t>(document.Icon)]) : 32, dpi);
    HICON shown = known ? static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(FirstIconResource + document.Icon),
                                                        IMAGE_ICON, size, size, 0))
                        : nullptr;
    // The control hands back the icon it showed before. That one was loaded here without
    // LR_SHARED, so it is this code's to destroy, and only after the control has let go of it.
    const auto old = reinterpret_cast<HICON>(SendMessageW(picture, STM_SETICON, reinterpret_cast<WPARAM>(shown), 0));
    if (old)
        DestroyIcon(old);
}

void TDesignerWindow::ShowReadManual()
{
    for (const std::string& name : ReadManualControls())
        SetEnabled(name);
}

void TDesignerWindow::ConnectGeneral()
{
    // Fields without a box on this tab are passed over, as in ShowGeneral.
    for (const TTextFieldInfo& field : GeneralTabFields())
        if (HWND box = controls[field.Control])
            AddTextBox(box, field.Field);
    // The pointer to the flag is copied into each handler, as the loop's field does not belong to
    // it. ReadManual also governs other controls, so these are brought up to date once the
    // document holds the new value.
    for (const TFlagField& field : FlagFields())
        if (HWND box = controls[field.Control])
            events.OnToggle(box, [this, flag = field.Flag](bool ticked) {
                SetFlag(document, flag, ticked);
                if (flag == &TDesignerDocument::ReadManual)
                    ShowReadManual();
            });
    events.OnSelect(controls["cmbIcons"], [this](int row) {
        ChooseIcon(document, row);
        ShowIcon();
    });
    events.OnClick(controls["btnTitleFont"], [this] { commands.ChooseTitleFont(); });
}
