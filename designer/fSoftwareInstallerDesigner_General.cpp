// The General tab: its look set up at creation and its handlers.
#include "designer/fSoftwareInstallerDesigner.h"

#include "designer/fFont.h"
#include "designer/uIconBox.h"
#include "gui/uApplication.h"
#include "gui/uCodePage.h"
#include "gui/uDialogs.h"
#include "gui/uPalette.h"
#include "gui/uQtFont.h"
#include "project/uLanguages.h"
#include "ui_fSoftwareInstallerDesigner.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace {

} // namespace

// Sets up the look of the tab and connects its controls. textChanged and toggled also fire when
// the program changes a value, so filling the controls runs these handlers too, and the code that
// fills them has to clear the changed flag afterwards.
void TfrmSoftwareInstallerDesigner::ConnectGeneralTab()
{
    auto& c = *ui;
    c.shVerticalLine->setBackgroundRole(QPalette::Dark);
    SetBaseColor(c.chklbxManual, ButtonFaceColor());

    // Returns a slot that owns copies of this and the handler pointer, so it stays valid after
    // this function has returned.
    auto guarded = [this](void (TfrmSoftwareInstallerDesigner::*handler)()) {
        return [this, handler] { Guarded([this, handler] { (this->*handler)(); }); };
    };
    // The file keeps these texts in the title font's code page (the title) or in Windows-1252.
    const auto western = [] { return DefaultCharset; };
    KeepToCodePage(c.edProductNumber, c.lblProductNumber->text(), western);
    // The charset is read at each call, so a title font chosen later counts without connecting
    // again; a value copied here would go stale.
    KeepToCodePage(c.edTitle, c.lblTitle->text(), [this] { return titleFont.Charset; });
    KeepToCodePage(c.edCopyright, c.lblCopyright->text(), western);
    KeepToCodePage(c.edLocationAcrobatreader, c.lblAcrobatReaderLocation->text(), western);

    auto marks = [this] { MarkChanged(); };
    for (QLineEdit* edit : {c.edProductNumber, c.edTitle, c.edCopyright, c.edLocationAcrobatreader,
                            c.edFotoFileName, c.edVersion, c.edFilenameVXD})
        connect(edit, &QLineEdit::textChanged, this, marks);
    for (QCheckBox* box : {c.chkRegistrationVelmoProducts, c.chkGotoProducts, c.chkRunProgramAfterReboot,
                           c.chkDriverUpdate, c.chkConvenience})
        connect(box, &QCheckBox::toggled, this, marks);
    connect(c.chkReadManual, &QCheckBox::toggled, this, guarded(&TfrmSoftwareInstallerDesigner::chkReadManualClick));
    // A row chosen by the user; rows selected by the program raise nothing.
    connect(c.cmbProductGroup, &QComboBox::activated, this, marks);
    connect(c.cmbIcons, &QComboBox::activated, this, guarded(&TfrmSoftwareInstallerDesigner::cmbIconsChange));
    // Rows are filled and ticked by the program with signals blocked, so this hears the user only.
    connect(c.chklbxManual, &QListWidget::itemChanged, this, marks);
    connect(c.btnTitleFont, &QPushButton::clicked, this, guarded(&TfrmSoftwareInstallerDesigner::btnTitleFontClick));
}

// Leaves the changed flag alone, so that it can also serve to show a font the user did not just
// pick; btnTitleFontClick raises the flag itself.
void TfrmSoftwareInstallerDesigner::SetTitleFont(const TFont& font)
{
    titleFont = font;
    ui->lblFont->setFont(ToQFont(font));
    // A QFont carries no colour, so the colour goes into the label's palette, as the text colour.
    QPalette palette = ui->lblFont->palette();
    palette.setColor(QPalette::WindowText, ToQColor(font.Color));
    ui->lblFont->setPalette(palette);
}

void TfrmSoftwareInstallerDesigner::btnTitleFontClick()
{
    TfrmFont dialog(this);
    dialog.SetFont(titleFont);
    if (Dialogs().Exec(dialog) != QDialog::Accepted)
        return;
    SetTitleFont(dialog.Chosen());
    changed = true;
}

// Connected to activated, so a row selected by the program does not run it; such code has to
// refresh the picture itself.
void TfrmSoftwareInstallerDesigner::cmbIconsChange()
{
    QIcon icon = IconBoxPicture(ui->cmbIcons->currentIndex());
    if (icon.isNull())
        ui->imIcon->clear();
    else
        ui->imIcon->setPixmap(icon.pixmap(32, 32));
    changed = true;
}

// Takes the state from the box and not from the signal, so a direct call also brings the four
// widgets in line with it.
void TfrmSoftwareInstallerDesigner::chkReadManualClick()
{
    const bool on = ui->chkReadManual->isChecked();
    // The casts give the list one element type; labels, list and edit would otherwise have no
    // common type to deduce.
    for (QWidget* widget : {static_cast<QWidget*>(ui->lblLanguagesManual), static_cast<QWidget*>(ui->chklbxManual),
                            static_cast<QWidget*>(ui->edLocationAcrobatreader),
                            static_cast<QWidget*>(ui->lblAcrobatReaderLocation)})
        widget->setEnabled(on);
    SetEditableLook(ui->edLocationAcrobatreader, on);
    changed = true;
}
