/*
 * Carries the settings between the global project and the designer's controls, in both directions.
 * ControlsToProject reads the controls, takes the title font and the installation buttons from the
 * document and rebuilds the project's button list. ProjectToControls copies the installation
 * buttons first and then fills the controls and the document. Both count on rows and positions
 * matching: manual rows with ManualLanguageChoices, button rows with document.Buttons. The
 * standard buttons live on screen as check boxes and are made anew on the way back.
 */
#include "designer/uControlsToProject.h"

#include "designer/fGeneralTab.h"
#include "designer/fInstallationButtons.h"
#include "designer/uDesignerDocument.h"
#include "designer/uIconBox.h"
#include "gui/uCodePage.h"
#include "project/uErrors.h"
#include "project/uGlobals.h"
#include "project/uInstallerTexts.h"
#include "project/uLanguages.h"
#include "project/uProductGroups.h"
#include "ui_fSoftwareInstallerDesigner.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace {

// The project holds texts as bytes of a code page, so the charset must be the one
// ProjectToControls decodes with; the title uses that of its font.
std::string Text(const QLineEdit* edit, std::uint8_t charset = DefaultCharset)
{
    return ToAnsi(edit->text(), charset);
}

const char* Flag(const QCheckBox* box)
{
    return box->isChecked() ? "1" : "0";
}

// A standard button with the installer texts of every button language.
struct TStandardButton {
    TButtonType type;
    int actionWord;
    int title;
    int subtitle; // 0: empty
};

// Adds one entry for each button language, in the order of the language list, so the entries can
// be addressed by language position. The numbers pick installer texts: {btManual, 2, 6, 0} takes
// text 2 as action word and text 6 as title, and its 0 gives an empty subtitle instead of looking
// up text 0.
std::unique_ptr<TMenuButton> MakeStandardButton(const TStandardButton& kind, const TLanguageList& languages)
{
    auto button = std::make_unique<TMenuButton>(kind.type);
    for (std::uint8_t code : languages.Codes())
        button->AddLanguage(code, InstallerText(code, kind.actionWord), InstallerText(code, kind.title),
                            kind.subtitle ? InstallerText(code, kind.subtitle) : std::string(), std::string());
    return button;
}

// The designer's own copies of the project's installation buttons. The editor addresses every
// button by the positions of the button languages, so a button that lacks an entry for one of them
// fails here ("List index out of bounds (%d)"), before any control has changed.
TButtonList DesignerCopies(const TProjectSettings& p)
{
    TButtonList copies;
    for (const auto& button : *p.Buttons) {
        if (button->ButtonType() != btInstallation)
            continue;
        auto copy = std::make_unique<TMenuButton>(btInstallation);
        // A full copy, so edits in the designer do not reach the project until ControlsToProject
        // writes them.
        copy->CopyFrom(*button);
        // The error carries the first missing position: with three button languages and a button
        // of two entries, 0 and 1 exist and 2 is reported.
        if (copy->LanguageList.Count() < p.ButtonLanguages->Count())
            throw EListError(copy->LanguageList.Count());
        copies.push_back(std::move(copy));
    }
    return copies;
}

} // namespace

void ControlsToProject(const Ui::TfrmSoftwareInstallerDesigner& c, const TDesignerDocument& document)
{
    auto& p = Project();
    p.ProductNumber = Text(c.edProductNumber);
    p.Title = Text(c.edTitle, document.TitleFont.Charset);
    *p.TitleFont = document.TitleFont;
    p.CopyrightYear = Text(c.edCopyright);
    p.ProductGroup = p.ProductGroups->Items(c.cmbProductGroup->currentIndex());
    const int icon = c.cmbIcons->currentIndex();
    // An icon box with nothing chosen has the index -1 and ends here, before IconBoxName is asked
    // for it.
    if (icon < 0 || icon >= IconBoxCount())
        throw EListError(icon);
    p.IconName = ToAnsi(IconBoxName(icon));
    p.Version = Text(c.edVersion);
    p.VxdFileName = Text(c.edFilenameVXD);
    p.RunAfterReboot = Flag(c.chkRunProgramAfterReboot);
    p.DriverUpdate = Flag(c.chkDriverUpdate);
    p.ConvenienceProduct = Flag(c.chkConvenience);

    // The list is rebuilt from the ticks in row order: ticks in rows 0 and 2 give the choices 0
    // and 2.
    p.ManualLanguages->Clear();
    for (int row = 0; row < c.chklbxManual->count(); ++row)
        if (c.chklbxManual->item(row)->checkState() == Qt::Checked)
            p.ManualLanguages->Add(p.ManualLanguageChoices->Items(row));

    // The order of the new list is fixed: the installation buttons as listed, then manual,
    // registration, products page and exit. Two installation buttons with "Read manual" ticked
    // give four buttons.
    p.Buttons->clear();
    for (int row = 0; row < c.lbxInstallationButtons->count(); ++row) {
        if (row >= static_cast<int>(document.Buttons.size()))
            throw EListError(row);
        auto button = std::make_unique<TMenuButton>(btInstallation);
        button->CopyFrom(*document.Buttons[static_cast<std::size_t>(row)]);
        // The index follows the row on screen, whatever number the copied button had before.
        button->ItemIndex = row;
        p.Buttons->push_back(std::move(button));
    }
    if (c.chkReadManual->isChecked())
        p.Buttons->push_back(MakeStandardButton({btManual, 2, 6, 0}, *p.ButtonLanguages));
    if (c.chkRegistrationVelmoProducts->isChecked())
        p.Buttons->push_back(MakeStandardButton({btRegistration, 7, 7, 9}, *p.ButtonLanguages));
    if (c.chkGotoProducts->isChecked())
        p.Buttons->push_back(MakeStandardButton({btGotoProducts, 3, 8, 9}, *p.ButtonLanguages));
    // Added without a condition, so even a project with no other button has its Exit.
    p.Buttons->push_back(MakeStandardButton({btExit, 5, 5, 0}, *p.ButtonLanguages));

    p.AcrobatReaderLocation = Text(c.edLocationAcrobatreader);
    p.PhotoFileName = Text(c.edFotoFileName);
}

void ProjectToControls(Ui::TfrmSoftwareInstallerDesigner& c, TDesignerDocument& document, TGeneralTab& generalTab,
                       TInstallationButtonsEditor& buttonsEditor)
{
    const auto& p = Project();
    // Everything that can fail comes first: a project the editor cannot show changes nothing.
    TButtonList copies = DesignerCopies(p);

    c.edProductNumber->setText(FromAnsi(p.ProductNumber));
    // The font goes before the title, which is decoded with the charset of document.TitleFont.
    generalTab.SetTitleFont(*p.TitleFont);
    c.edTitle->setText(FromAnsi(p.Title, document.TitleFont.Charset));
    c.edCopyright->setText(FromAnsi(p.CopyrightYear));
    c.edVersion->setText(FromAnsi(p.Version));
    c.edFilenameVXD->setText(FromAnsi(p.VxdFileName));

    c.chkRunProgramAfterReboot->setChecked(FlagOn(p.RunAfterReboot));
    c.chkDriverUpdate->setChecked(FlagOn(p.DriverUpdate));
    c.chkConvenience->setChecked(FlagOn(p.ConvenienceProduct));

    c.cmbProductGroup->clear();
    for (std::uint8_t code : p.ProductGroups->Codes())
        c.cmbProductGroup->addItem(FromAnsi(ProductGroupName(code)));
    // The box was filled in the order of Codes(), so a position in ProductGroups is also a row of
    // the box. ControlsToProject turns the row back into a code the same way.
    c.cmbProductGroup->setCurrentIndex(p.ProductGroups->IndexOf(p.ProductGroup));

    // An icon name missing from the catalogue leaves the box and the picture as they were.
    const QString iconName = FromAnsi(p.IconName);
    for (int i = 0; i < IconBoxCount(); ++i) {
        if (IconBoxName(i) == iconName) {
            c.cmbIcons->setCurrentIndex(i);
            generalTab.cmbIconsChange();
            break;
        }
    }

    {
        // Filling the list and setting ticks would raise its change signals as if the user had
        // clicked; they stay quiet until this block ends.
        const QSignalBlocker quiet(c.chklbxManual);
        c.chklbxManual->clear();
        for (std::uint8_t code : p.ManualLanguageChoices->Codes()) {
            auto* item = new QListWidgetItem(FromAnsi(LanguageName(code)), c.chklbxManual);
            item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setCheckState(Qt::Unchecked);
            item->setSizeHint(QSize(c.chklbxManual->width(), 16));
        }
        for (std::uint8_t code : p.ManualLanguages->Codes()) {
            const int row = p.ManualLanguageChoices->IndexOf(code);
            // A manual language that is not among the choices has no row and is passed over.
            if (row >= 0)
                c.chklbxManual->item(row)->setCheckState(Qt::Checked);
        }
    }

    // The boxes are cleared first and ticked again below for the buttons the project has, so no
    // tick is left from the project before.
    c.chkGotoProducts->setChecked(false);
    c.chkRegistrationVelmoProducts->setChecked(false);
    c.chkReadManual->setChecked(false);
    // setChecked raises no `clicked`, so the handler is called by hand, here and again when a
    // manual button turns up.
    generalTab.chkReadManualClick();

    // From here the list rows and document.Buttons must agree in number and order, as
    // ControlsToProject pairs them by row.
    document.Buttons = std::move(copies);
    c.lbxInstallationButtons->clear();
    for (const auto& copy : document.Buttons) {
        c.lbxInstallationButtons->addItem(FromAnsi(copy->ButtonName));
        // Sits inside the loop, so an empty list is left without a current row.
        c.lbxInstallationButtons->setCurrentRow(0);
    }
    for (const auto& button : *p.Buttons) {
        switch (button->ButtonType()) {
        case btInstallation: break;
        case btRegistration: c.chkRegistrationVelmoProducts->setChecked(true); break;
        case btGotoProducts: c.chkGotoProducts->setChecked(true); break;
        case btManual:
            c.chkReadManual->setChecked(true);
            generalTab.chkReadManualClick();
            break;
        default:
            // The Exit button is appended afresh at every save; unknown kinds are dropped.
            break;
        }
    }
    // Both calls come after the new buttons are in the document and the list has its current row.
    buttonsEditor.BuildLanguageRows();
    buttonsEditor.lbxInstallationButtonsClick();

    c.edLocationAcrobatreader->setText(FromAnsi(p.AcrobatReaderLocation));
    c.edFotoFileName->setText(FromAnsi(p.PhotoFileName));
}
