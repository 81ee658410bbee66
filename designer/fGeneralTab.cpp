/*
 * Connects the controls of the General tab to the working document. Plain edits just raise the
 * changed flag, while the title font, the icon and the manual checkbox have handlers that also
 * refresh the look of the tab and run inside Guarded. Of the values on the tab, the title font
 * alone is written to the document here.
 */
#include "designer/fGeneralTab.h"

#include "designer/fFont.h"
#include "designer/uDesignerDocument.h"
#include "designer/uIconBox.h"
#include "gui/uApplication.h"
#include "gui/uCodePage.h"
#include "gui/uDialogs.h"
#include "gui/uPalette.h"
#include "gui/uQtFont.h"
#include "project/uLanguages.h"
#include "ui_fSoftwareInstallerDesigner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

TGeneralTab::TGeneralTab(Ui::TfrmSoftwareInstallerDesigner& controls, TDesignerDocument& doc, QWidget* owner)
    : QObject(owner), c(controls), document(doc), window(owner)
{
    c.shVerticalLine->setBackgroundRole(QPalette::Dark);
    SetBaseColor(c.chklbxManual, ButtonFaceColor());

    // The file keeps these texts in the title font's code page (the title) or in Windows-1252.
    const auto western = [] { return DefaultCharset; };
    KeepToCodePage(c.edProductNumber, c.lblProductNumber->text(), western);
    // The charset is read from the document when the lambda is called, so a font set later through
    // SetTitleFont counts from the next call on.
    KeepToCodePage(c.edTitle, c.lblTitle->text(), [this] { return document.TitleFont.Charset; });
    KeepToCodePage(c.edCopyright, c.lblCopyright->text(), western);
    KeepToCodePage(c.edLocationAcrobatreader, c.lblAcrobatReaderLocation->text(), western);

    // The inner lambda copies the handler pointer, because the parameter is gone by the time the
    // signal fires.
    auto guarded = [this](void (TGeneralTab::*handler)()) {
        return [this, handler] { Guarded([this, handler] { (this->*handler)(); }); };
    };
    auto marks = [this] { document.Changed = true; };
    // textChanged and toggled also fire when code sets a control, so filling the tab marks the
    // project unless the signals are blocked or the flag is put back afterwards.
    for (QLineEdit* edit : {c.edProductNumber, c.edTitle, c.edCopyright, c.edLocationAcrobatreader, c.edFotoFileName,
                            c.edVersion, c.edFilenameVXD})
        connect(edit, &QLineEdit::textChanged, this, marks);
    for (QCheckBox* box : {c.chkRegistrationVelmoProducts, c.chkGotoProducts, c.chkRunProgramAfterReboot,
                           c.chkDriverUpdate, c.chkConvenience})
        connect(box, &QCheckBox::toggled, this, marks);
    connect(c.chkReadManual, &QCheckBox::toggled, this, guarded(&TGeneralTab::chkReadManualClick));
    // A row chosen by the user; rows selected by the program raise nothing.
    connect(c.cmbProductGroup, &QComboBox::activated, this, marks);
    connect(c.cmbIcons, &QComboBox::activated, this, guarded(&TGeneralTab::cmbIconsChange));
    // Rows are filled and ticked by the program with signals blocked, so this hears the user only.
    connect(c.chklbxManual, &QListWidget::itemChanged, this, marks);
    connect(c.btnTitleFont, &QPushButton::clicked, this, guarded(&TGeneralTab::btnTitleFontClick));
}

// Leaves the changed flag alone, so it can also show a font that is merely loaded;
// btnTitleFontClick raises the flag itself.
void TGeneralTab::SetTitleFont(const TFont& font)
{
    document.TitleFont = font;
    c.lblFont->setFont(ToQFont(font));
    SetTextColor(c.lblFont, ToQColor(font.Color));
}

void TGeneralTab::btnTitleFontClick()
{
    TfrmFont dialog(window);
    dialog.SetFont(document.TitleFont);
    if (Dialogs().Exec(dialog) != QDialog::Accepted)
        return;
    SetTitleFont(dialog.Chosen());
    document.Changed = true;
}

void TGeneralTab::cmbIconsChange()
{
    const QIcon icon = IconBoxPicture(c.cmbIcons->currentIndex());
    // A row without a picture clears the label, or the icon of the row before would stay on show.
    if (icon.isNull())
        c.imIcon->clear();
    else
        c.imIcon->setPixmap(icon.pixmap(32, 32));
    document.Changed = true;
}

void TGeneralTab::chkReadManualClick()
{
    // The state is read from the box and not from the signal, so the method can also be called
    // directly to bring the controls in line; that raises the changed flag too.
    const bool on = c.chkReadManual->isChecked();
    for (QWidget* widget :
         {static_cast<QWidget*>(c.lblLanguagesManual), static_cast<QWidget*>(c.chklbxManual),
          static_cast<QWidget*>(c.edLocationAcrobatreader), static_cast<QWidget*>(c.lblAcrobatReaderLocation)})
        widget->setEnabled(on);
    SetEditableLook(c.edLocationAcrobatreader, on);
    document.Changed = true;
}
