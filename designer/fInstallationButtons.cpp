#include "designer/fInstallationButtons.h"

#include "designer/fSoftwareInstallerDesigner.h"
#include "installer/uApplication.h"
#include "installer/uCodePage.h"
#include "project/uGlobals.h"
#include "project/uLanguages.h"
#include "ui_fSoftwareInstallerDesigner.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr int RowHeight = 21;

void FreeChildren(QWidget* panel)
{
    for (QWidget* child : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
}

void SetBaseColor(QWidget* widget, QPalette::ColorRole role)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, QApplication::palette().color(role));
    widget->setPalette(palette);
}

// The k-th generated control of a column panel.
template <typename T>
T* RowControl(QWidget* panel, int k)
{
    auto children = panel->findChildren<T*>(QString(), Qt::FindDirectChildrenOnly);
    return k < children.size() ? children[k] : nullptr;
}

} // namespace

TInstallationButtonsEditor::TInstallationButtonsEditor(TfrmSoftwareInstallerDesigner& form) : form(form)
{
    connect(form.Controls().lbxInstallationButtons, &QListWidget::currentRowChanged, this,
            [this] { Guarded([this] { lbxInstallationButtonsClick(); }); });
}

void TInstallationButtonsEditor::BuildLanguageRows()
{
    auto& c = form.Controls();
    for (QWidget* panel : {c.pnLanguage, c.pnTitle, c.pnHints, c.pnButtons})
        FreeChildren(panel);
    const auto& languages = *Project().ButtonLanguages;
    for (int k = 0; k < languages.Count(); ++k) {
        const std::uint8_t code = languages.Items(k);
        auto* name = new QLabel(FromAnsi(LanguageName(code)), c.pnLanguage);
        name->adjustSize();
        name->move(0, RowHeight * k);
        auto* title = new QLineEdit(c.pnTitle);
        title->setGeometry(0, RowHeight * k, c.pnTitle->width(), RowHeight);
        auto* more = new QPushButton(QStringLiteral("..."), c.pnButtons);
        more->setAutoDefault(false);
        more->setGeometry(0, RowHeight * k, c.pnButtons->width(), RowHeight);
        auto* hint = new QLineEdit(c.pnHints);
        hint->setGeometry(0, RowHeight * k, c.pnHints->width(), RowHeight);
        for (QWidget* control : {static_cast<QWidget*>(name), static_cast<QWidget*>(title),
                                 static_cast<QWidget*>(more), static_cast<QWidget*>(hint)})
            control->show();
    }
    const int height = RowHeight * languages.Count();
    for (QWidget* panel : {c.pnLanguage, c.pnTitle, c.pnButtons, c.pnHints})
        panel->resize(panel->width(), height);
    c.scrbxSelectedButtonContents->resize(c.scrbxSelectedButtonContents->width(), height);
}

void TInstallationButtonsEditor::lbxInstallationButtonsClick()
{
    const bool wasChanged = form.Changed();
    auto& c = form.Controls();
    const int row = c.lbxInstallationButtons->currentRow();
    auto* buttons = form.DesignerButtons();
    const TMenuButton* button = (buttons && row >= 0 && row < static_cast<int>(buttons->size()))
                                    ? (*buttons)[static_cast<std::size_t>(row)].get()
                                    : nullptr;
    const bool on = button != nullptr;
    for (QWidget* widget : {static_cast<QWidget*>(c.gbSelectedButton), static_cast<QWidget*>(c.btnDelete),
                            static_cast<QWidget*>(c.lblSelectedButtonName),
                            static_cast<QWidget*>(c.lblSelectedButtonLanguage),
                            static_cast<QWidget*>(c.lblSelectedButtonTitle), static_cast<QWidget*>(c.lblHint)})
        widget->setEnabled(on);
    const QPalette::ColorRole colour = on ? QPalette::Base : QPalette::Button;
    c.edSelectedButtonName->setText(on ? FromAnsi(button->ButtonName) : QString());
    SetBaseColor(c.edSelectedButtonName, colour);
    const auto& languages = *Project().ButtonLanguages;
    for (int k = 0; k < languages.Count(); ++k) {
        const std::uint8_t charset = CharsetOfLanguage(languages.Items(k));
        if (auto* name = RowControl<QLabel>(c.pnLanguage, k))
            name->setEnabled(on);
        if (auto* title = RowControl<QLineEdit>(c.pnTitle, k)) {
            title->setText(on ? FromAnsi(TMenuButton::Entry(button->TitleTranslations, k), charset) : QString());
            SetBaseColor(title, colour);
        }
        if (auto* hint = RowControl<QLineEdit>(c.pnHints, k)) {
            hint->setText(on ? FromAnsi(TMenuButton::Entry(button->Hints, k), charset) : QString());
            SetBaseColor(hint, colour);
        }
        if (auto* more = RowControl<QPushButton>(c.pnButtons, k))
            more->setEnabled(on);
    }
    form.SetChanged(wasChanged);
}
