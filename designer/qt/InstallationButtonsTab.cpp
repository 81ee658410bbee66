/*
 * Edits the document's list of installation buttons and the texts of the selected one in each
 * language. Adding, deleting and moving change the document first, then ShowList and ShowSelected
 * copy the result into the controls. BuildLanguageRows creates one row per language, spread over
 * four panels, and the other methods find its controls again as the panels' direct children, with
 * the position as language index. The rows must therefore exist before ShowSelected can fill them,
 * which is the order ShowDocument keeps.
 */
#include "designer/qt/InstallationButtonsTab.h"

#include "designer/core/ButtonsEditor.h"
#include "designer/core/ControlStates.h"
#include "designer/core/DesignerCommands.h"
#include "designer/core/DesignerFields.h"
#include "designer/core/DesignerLayout.h"
#include "designer/qt/DesignerControls.h"
#include "gui/Application.h"
#include "gui/CodePage.h"
#include "gui/Palette.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace velmo {

namespace {

// The list from findChildren is a copy, so deleting does not disturb the loop. Only direct
// children are taken, because each deletes its own children with it. Deleting at once, not later,
// keeps old controls from being counted among the new rows.
void FreeChildren(QWidget* panel)
{
    for (QWidget* child : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
}

// findChildren follows the order in which the children were created, so index k is language row k.
// Raising or lowering a row's control would change that order.
template <typename T>
QList<T*> RowControls(QWidget* panel)
{
    return panel->findChildren<T*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

TInstallationButtonsEditor::TInstallationButtonsEditor(TDesignerControls& controls, TDesignerDocument& doc,
                                                       TDesignerCommands& fileCommands, QWidget* owner)
    : QObject(owner), c(controls), document(doc), commands(fileCommands)
{
    connect(c.lbxInstallationButtons, &QListWidget::currentRowChanged, this, [this](int row) {
        Guarded([&] {
            // The document learns the new row first, because ShowSelected reads the selection from
            // it. Row -1 means that no row is current.
            SelectButton(document, row);
            ShowSelected();
        });
    });
    connect(c.btnAdd, &QPushButton::clicked, this, [this] { Guarded([this] { btnAddClick(); }); });
    connect(c.btnDelete, &QPushButton::clicked, this, [this] { Guarded([this] { btnDeleteClick(); }); });
    KeepToCodePage(c.edSelectedButtonName,
                   [this](const std::string& text) { return FieldRefusal(document, TTextField::ButtonName, text); });
    connect(c.edSelectedButtonName, &QLineEdit::textChanged, this, [this](const QString& text) {
        Guarded([&] {
            // Without a selected button there is no entry to rename and no current list item to
            // relabel.
            if (!document.Selected())
                return;
            SetFieldText(document, TTextField::ButtonName, text.toStdString());
            // Only the item's text is changed; rebuilding the list through ShowList at each
            // keystroke is not needed.
            c.lbxInstallationButtons->currentItem()->setText(text);
        });
    });
    // The filter sees key presses before the list does, which lets eventFilter take over Delete
    // and Ctrl with the arrow keys.
    c.lbxInstallationButtons->installEventFilter(this);

    // The order of the installation buttons is the order of the menu: two small buttons beside the
    // list move the selected one.
    for (const auto& [button, step] : {std::pair{c.btnMoveUp, -1}, std::pair{c.btnMoveDown, +1}}) {
        const QString tip = QString::fromStdString(MoveButtonTip(step));
        button->setToolTip(tip);
        button->setAccessibleName(tip);
    }
    connect(c.btnMoveUp, &QToolButton::clicked, this, [this] { Guarded([this] { MoveSelected(-1); }); });
    connect(c.btnMoveDown, &QToolButton::clicked, this, [this] { Guarded([this] { MoveSelected(+1); }); });

    // The project's start-command columns, for every button at once.
    connect(c.btnSystems, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            // The tool tips are built from the document's start commands, so they are renewed when
            // the columns were really edited.
            if (commands.EditSystemColumns())
                UpdateCommandHints();
        });
    });
}

void TInstallationButtonsEditor::ShowDocument()
{
    const bool changed = document.Changed;
    BuildLanguageRows();
    ShowList();
    ShowSelected();
    document.Changed = changed;
}

void TInstallationButtonsEditor::ShowList()
{
    // Clearing the list would otherwise report row -1, and the handler would pass that to
    // SelectButton before the row is restored below. As the handler stays silent, callers run
    // ShowSelected themselves.
    const QSignalBlocker quiet(c.lbxInstallationButtons);
    c.lbxInstallationButtons->clear();
    for (const auto& button : document.Buttons)
        c.lbxInstallationButtons->addItem(FromAnsi(button->ButtonName));
    c.lbxInstallationButtons->setCurrentRow(document.SelectedButton);
}

void TInstallationButtonsEditor::BuildLanguageRows()
{
    // The old rows go first, so a project with fewer languages leaves none behind.
    for (QWidget* panel : {c.pnLanguage, c.pnTitle, c.pnHints, c.pnButtons})
        FreeChildren(panel);
    constexpr int step = designerlayout::RowHeight;
    // Start of the tab chain. With two languages it runs name box, title 0, commands 0, title 1,
    // commands 1; the hint boxes are given no place in it here.
    QWidget* previous = c.edSelectedButtonName;
    const int rows = static_cast<int>(document.ButtonLanguages.size());
    for (int k = 0; k < rows; ++k) {
        auto* name = new QLabel(QString::fromStdString(LanguageRowName(document, k)), c.pnLanguage);
        name->adjustSize();
        name->move(0, step * k);
        auto* title = new QLineEdit(c.pnTitle);
        title->setGeometry(0, step * k, c.pnTitle->width(), step);
        auto* more = new QPushButton(QStringLiteral("..."), c.pnButtons);
        // In a dialog a push button is an auto-default button, and Enter could press it while the
        // user types in a text box.
        more->setAutoDefault(false);
        more->setGeometry(0, step * k, c.pnButtons->width(), step);
        more->setAccessibleName(QStringLiteral("Start commands, %1").arg(name->text()));
        auto* hint = new QLineEdit(c.pnHints);
        hint->setGeometry(0, step * k, c.pnHints->width(), step);
        // Each row's texts are kept in its language's code page, Windows-1257 for Polish.
        const std::pair<QLineEdit*, TTextField> boxes[] = {{title, TTextField::ButtonTitle},
                                                           {hint, TTextField::ButtonHint}};
        for (const auto& [box, field] : boxes) {
            // The row number is captured by value and stays right because rows are rebuilt, not
            // renumbered. The form field = field makes a plain copy, since C++17 does not let a
            // lambda capture a structured binding directly.
            KeepToCodePage(box, [this, field = field, k](const std::string& text) {
                return FieldRefusal(document, field, text, k);
            });
            connect(box, &QLineEdit::textChanged, this, [this, field = field, k](const QString& text) {
                Guarded([&] { SetFieldText(document, field, text.toStdString(), k); });
            });
        }
        connect(more, &QPushButton::clicked, this, [this, k] {
            Guarded([&] {
                commands.EditStartCommands(k);
                UpdateCommandHints();
            });
        });
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        for (QWidget* control : {static_cast<QWidget*>(name), static_cast<QWidget*>(title), static_cast<QWidget*>(more),
                                 static_cast<QWidget*>(hint)})
            control->show();
        QWidget::setTabOrder(previous, title);
        QWidget::setTabOrder(title, more);
        previous = more;
    }
    // The panels and their container get exactly the height of the rows: three languages take
    // three row heights, none gives 0.
    const int height = step * rows;
    for (QWidget* panel : {c.pnLanguage, c.pnTitle, c.pnButtons, c.pnHints})
        panel->resize(panel->width(), height);
    c.scrbxSelectedButtonContents->resize(c.scrbxSelectedButtonContents->width(), height);
}

void TInstallationButtonsEditor::ShowSelected()
{
    for (const std::string& name : SelectedButtonControls())
        c.Table.Get(name)->setEnabled(ControlEnabled(document, name));
    // One name stands for the controls of all language rows, so they are enabled or disabled
    // together.
    const bool on = ControlEnabled(document, LanguageRowControl);
    // Loading rewrites the boxes without their change handlers, so nothing is marked as changed
    // and a byte a code page cannot show is never written back altered.
    {
        const QSignalBlocker blocker(c.edSelectedButtonName);
        c.edSelectedButtonName->setText(QString::fromStdString(FieldText(document, TTextField::ButtonName)));
    }
    SetEditableLook(c.edSelectedButtonName, on);
    const auto names = RowControls<QLabel>(c.pnLanguage);
    const auto titles = RowControls<QLineEdit>(c.pnTitle);
    const auto hints = RowControls<QLineEdit>(c.pnHints);
    const auto buttons = RowControls<QPushButton>(c.pnButtons);
    // The title boxes set the number of rows; the other three lists are checked against their own
    // size before they are indexed.
    for (int k = 0; k < titles.size(); ++k) {
        if (k < names.size())
            names[k]->setEnabled(on);
        const std::pair<QLineEdit*, TTextField> boxes[] = {
            {titles[k], TTextField::ButtonTitle}, {k < hints.size() ? hints[k] : nullptr, TTextField::ButtonHint}};
        for (const auto& [box, field] : boxes) {
            if (!box)
                continue;
            const QSignalBlocker blocker(box);
            // Without a selected button the boxes are emptied, so the texts of the previous one do
            // not linger.
            box->setText(on ? QString::fromStdString(FieldText(document, field, k)) : QString());
            SetEditableLook(box, on);
        }
        if (k < buttons.size())
            buttons[k]->setEnabled(on);
    }
    UpdateCommandHints();
}

void TInstallationButtonsEditor::UpdateCommandHints()
{
    // Null when nothing is selected; the tool tips are then cleared.
    const TMenuButton* button = document.Selected();
    const auto buttons = RowControls<QPushButton>(c.pnButtons);
    for (int k = 0; k < buttons.size(); ++k)
        buttons[k]->setToolTip(button ? QString::fromStdString(CommandsHint(document, *button, k)) : QString());
}

void TInstallationButtonsEditor::btnAddClick()
{
    AddButton(document);
    ShowList();
    ShowSelected();
    // Typing replaces the proposed name.
    c.edSelectedButtonName->setFocus();
    c.edSelectedButtonName->selectAll();
}

void TInstallationButtonsEditor::btnDeleteClick()
{
    // The Delete key in the list calls this directly, whatever the state of the button, so the
    // selection is checked here.
    if (!document.Selected())
        return;
    DeleteButton(document);
    ShowList();
    ShowSelected();
}

void TInstallationButtonsEditor::MoveSelected(int step)
{
    // When the document reports no move, the list is not rebuilt.
    if (!MoveButton(document, step))
        return;
    ShowList();
    ShowSelected();
}

bool TInstallationButtonsEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == c.lbxInstallationButtons && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete) {
            Guarded([this] { btnDeleteClick(); });
            // Returning true ends the handling, so the list does not act on the same key as well.
            return true;
        }
        // Tests only the Ctrl bit, so holding Shift in addition still moves the button. Up passes
        // -1, towards the start of the list, and Down +1.
        if (key->modifiers() & Qt::ControlModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            Guarded([this, key] { MoveSelected(key->key() == Qt::Key_Up ? -1 : +1); });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace velmo
