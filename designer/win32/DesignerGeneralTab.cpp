// The General tab of the designer window: the product's texts, the title font, the icon, the
// optional buttons and the manual's languages.
#include "designer/win32/DesignerWindow.h"

#include "designer/core/ControlStates.h"
#include "designer/core/DesignerFields.h"
#include "gui/win32/CheckList.h"
#include "gui/win32/Dpi.h"
#include "installer/win32/Pictures.h"
#include "project/IconNames.h"

namespace velmo {

namespace {

std::vector<std::wstring> WideRows(const std::vector<std::string>& rows)
{
    std::vector<std::wstring> wide;
    for (const auto& row : rows)
        wide.push_back(Wide(row));
    return wide;
}

} // namespace

// Loads the tab from the document. The inner block limits the quiet period to the filling; the
// icon and the manual's controls are then updated directly, since no handler has done it.
void TDesignerWindow::ShowGeneral()
{
    {
        const auto quiet = events.Quiet();
        // The hidden fields have no boxes here.
        for (const TTextFieldInfo& field : GeneralTabFields())
            if (controls.Find(field.Control))
                SetBoxText(controls.Get<TEdit>(field.Control), FieldText(document, field.Field));
        for (const TFlagField& flag : FlagFields())
            if (controls.Find(flag.Control))
                controls.Get<TCheckBox>(flag.Control).SetTicked(document.*flag.Flag);
        // The rows go in before the selection, which is an index into them.
        general.cmbIcons.SetRows(WideRows(document.IconRows));
        general.cmbIcons.Select(document.Icon);
        general.chklbxManual.SetRows(WideRows(document.ManualLanguageRows), document.ManualLanguageTicks);
    }
    ShowIcon();
    ShowReadManual();
}

// Draws the document's icon at the current dpi. An index outside IconNames clears the picture
// instead.
void TDesignerWindow::ShowIcon()
{
    // At its own size, centred where a 32-pixel icon goes, as the catalogue draws it.
    const bool known = document.Icon >= 0 && document.Icon < static_cast<int>(IconNames.size());
    const int size = Scaled(known ? IconNaturalSize(IconNames[static_cast<std::size_t>(document.Icon)]) : 32, dpi);
    // Icon 3 is resource FirstIconResource + 3, so the resources must keep the order of IconNames.
    // Loaded without LR_SHARED, the icon has to be destroyed by this code.
    HICON shown = known ? static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(FirstIconResource + document.Icon),
                                                        IMAGE_ICON, size, size, 0))
                        : nullptr;
    // SetIcon hands back the icon it replaces, which is destroyed only once the picture no longer
    // uses it.
    if (const HICON old = general.imIcon.SetIcon(shown))
        DestroyIcon(old);
}

void TDesignerWindow::ShowReadManual()
{
    for (const std::string& name : ReadManualControls())
        SetEnabled(name);
}

// Attaches the handlers that carry edits into the document, skipping fields without a control.
void TDesignerWindow::ConnectGeneral()
{
    for (const TTextFieldInfo& field : GeneralTabFields())
        if (controls.Find(field.Control))
            AddTextBox(controls.Get<TEdit>(field.Control), field.Field);
    for (const TFlagField& field : FlagFields())
        if (controls.Find(field.Control))
            events.OnToggle(controls.Get<TCheckBox>(field.Control), [this, flag = field.Flag](bool ticked) {
                // The flag is stored before ShowReadManual runs, because the enabled states are
                // worked out from the document. The member pointer is captured by value and so
                // outlives the loop.
                SetFlag(document, flag, ticked);
                if (flag == &TDesignerDocument::ReadManual)
                    ShowReadManual();
            });
    events.OnSelect(general.cmbIcons, [this](int row) {
        ChooseIcon(document, row);
        ShowIcon();
    });
    events.OnClick(general.btnTitleFont, [this] { commands.ChooseTitleFont(); });
}

} // namespace velmo
