/*
 * Ties the controls of the General tab to the document in both directions. The constructor walks
 * the tables of text fields and flags, looks up each box by its control name and connects it, so
 * an edit goes straight into the document. ShowDocument works the other way and fills the controls
 * with their signals blocked. Since the handlers then stay silent, it calls ShowIcon and
 * ShowReadManual itself to refresh what depends on the chosen icon and on the manual flag.
 */
#include "designer/qt/GeneralTab.h"

#include "designer/core/ControlStates.h"
#include "designer/core/DesignerCommands.h"
#include "designer/core/DesignerFields.h"
#include "designer/qt/DesignerControls.h"
#include "designer/qt/IconBox.h"
#include "gui/Application.h"
#include "gui/CodePage.h"
#include "gui/Palette.h"
#include "gui/QtFont.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace velmo {

TGeneralTab::TGeneralTab(TDesignerControls& controls, TDesignerDocument& doc, TDesignerCommands& fileCommands,
                         QWidget* owner)
    : QObject(owner), c(controls), document(doc), commands(fileCommands)
{
    SetBaseColor(c.chklbxManual, ButtonFaceColor());

    // Each box takes only what the file can store, and hands it to the document.
    for (const TTextFieldInfo& info : GeneralTabFields()) {
        // Copied for the handlers below, which outlive the loop's reference.
        const TTextField field = info.Field;
        auto* box = c.Table.Get<QLineEdit>(info.Control);
        KeepToCodePage(box, [this, field](const std::string& text) { return FieldRefusal(document, field, text); });
        connect(box, &QLineEdit::textChanged, this, [this, field](const QString& text) {
            Guarded([&] { SetFieldText(document, field, text.toStdString()); });
        });
    }

    for (const TFlagField& field : FlagFields()) {
        auto* box = c.Table.Get<QCheckBox>(field.Control);
        // The flag is a pointer to a member of the document, so one handler serves all the check
        // boxes. Only ReadManual has other controls depending on it, hence the extra step.
        connect(box, &QCheckBox::toggled, this, [this, flag = field.Flag](bool on) {
            SetFlag(document, flag, on);
            if (flag == &TDesignerDocument::ReadManual)
                ShowReadManual();
        });
    }
    // The document shows anew with these signals blocked, so a change here is the user's.
    connect(c.cmbProductGroup, &QComboBox::currentIndexChanged, this,
            [this](int row) { ChooseProductGroup(document, row); });
    connect(c.cmbIcons, &QComboBox::currentIndexChanged, this, [this](int row) {
        // The document has to take the new row first, because ShowIcon reads the icon from there
        // and not from the box.
        ChooseIcon(document, row);
        ShowIcon();
    });
    // Rows are filled and ticked by the program with signals blocked, so this hears the user only.
    connect(c.chklbxManual, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // The signal names only the item, so its row is looked up; that row is the language's
        // index in the document.
        TickManualLanguage(document, c.chklbxManual->row(item), item->checkState() == Qt::Checked);
    });
    connect(c.btnTitleFont, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            commands.ChooseTitleFont();
            ShowTitleFont();
        });
    });
}

void TGeneralTab::ShowTitleFont()
{
    c.lblFont->setFont(ToQFont(document.TitleFont));
    // A QFont carries no colour, so the label gets it separately.
    SetTextColor(c.lblFont, ToQColor(document.TitleFont.Color));
}

void TGeneralTab::ShowDocument()
{
    // Put back at the end, so showing leaves the flag as it was: a document with unsaved edits
    // stays changed, an unchanged one stays unchanged.
    const bool changed = document.Changed;
    for (const TTextFieldInfo& field : GeneralTabFields()) {
        auto* box = c.Table.Get<QLineEdit>(field.Control);
        // Lasts to the end of this round of the loop. Without it setText would emit textChanged
        // and the handler would write the text back into the document.
        const QSignalBlocker quiet(box);
        box->setText(QString::fromStdString(FieldText(document, field.Field)));
    }
    ShowTitleFont();
    for (const TFlagField& flag : FlagFields()) {
        auto* box = c.Table.Get<QCheckBox>(flag.Control);
        const QSignalBlocker quiet(box);
        box->setChecked(document.*flag.Flag);
    }
    {
        const QSignalBlocker quiet(c.cmbProductGroup);
        c.cmbProductGroup->clear();
        for (const auto& name : document.ProductGroupRows)
            c.cmbProductGroup->addItem(FromAnsi(name));
        // Set after filling, because a combo box selects its first row by itself when items are
        // added to an empty one. An index of -1 leaves nothing selected.
        c.cmbProductGroup->setCurrentIndex(document.ProductGroup);
    }
    {
        const QSignalBlocker quiet(c.cmbIcons);
        // The rows are filled again only when their number differs from the document's; otherwise
        // just the selection moves.
        if (c.cmbIcons->count() != static_cast<int>(document.IconRows.size())) {
            c.cmbIcons->clear();
            for (const auto& name : document.IconRows)
                c.cmbIcons->addItem(FromAnsi(name));
        }
        c.cmbIcons->setCurrentIndex(document.Icon);
    }
    ShowIcon();
    {
        const QSignalBlocker quiet(c.chklbxManual);
        c.chklbxManual->clear();
        for (std::size_t row = 0; row < document.ManualLanguageRows.size(); ++row) {
            auto* item = new QListWidgetItem(FromAnsi(document.ManualLanguageRows[row]), c.chklbxManual);
            item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // Rows and ticks are parallel lists, so ManualLanguageTicks needs an entry for each
            // language row.
            item->setCheckState(document.ManualLanguageTicks[row] ? Qt::Checked : Qt::Unchecked);
            item->setSizeHint(QSize(c.chklbxManual->width(), 16));
        }
    }
    ShowReadManual();
    document.Changed = changed;
}

void TGeneralTab::ShowIcon()
{
    // An index outside the catalogue, such as -1, gives a null icon, and the label is then emptied
    // so that no earlier picture remains.
    const QIcon icon = IconBoxPicture(document.Icon);
    if (icon.isNull())
        c.imIcon->clear();
    else
        c.imIcon->setPixmap(icon.pixmap(32, 32));
}

void TGeneralTab::ShowReadManual()
{
    for (const std::string& name : ReadManualControls())
        c.Table.Get(name)->setEnabled(ControlEnabled(document, name));
    // Comes after the loop, so the look follows the enabled state the loop has left.
    SetEditableLook(c.edLocationAcrobatreader, c.edLocationAcrobatreader->isEnabled());
}

} // namespace velmo
