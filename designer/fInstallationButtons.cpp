/*
 * Keeps the list of installation buttons, the document's Buttons and the generated language rows
 * in step. Position is the link between them: list row n is Buttons[n], and language row k is
 * entry k of a button's per-language lists. Edits go from a box straight into the selected button,
 * and lbxInstallationButtonsClick loads the other way. Add, delete and move change list and vector
 * together with the list's signals blocked, then call that loader once by hand. BuildLanguageRows
 * has to run before there are rows to load or edit.
 */
#include "designer/fInstallationButtons.h"

#include "designer/fOperatingSystems.h"
#include "designer/uDesignerDocument.h"
#include "gui/uApplication.h"
#include "gui/uCodePage.h"
#include "gui/uPalette.h"
#include "platform/AsciiText.h"
#include "project/uGlobals.h"
#include "project/uInstallerTexts.h"
#include "project/uLanguages.h"
#include "ui_fSoftwareInstallerDesigner.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

// Height of a language row in pixels; the four column panels share it, so that label, title, hint
// and "..." button of a language line up.
constexpr int RowHeight = 21;

void FreeChildren(QWidget* panel)
{
    // findChildren returns a list of its own, so the loop is not disturbed when a deleted child
    // leaves the panel. Only direct children are asked for: deeper ones go with their parent and
    // would otherwise be deleted twice.
    for (QWidget* child : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
}

template <typename T>
QList<T*> RowControls(QWidget* panel)
{
    // Qt lists the children in the order they were added, so index k is language row k. This holds
    // while each row adds one control of the type to the panel and nothing raises or lowers them,
    // which would reorder the list.
    return panel->findChildren<T*>(QString(), Qt::FindDirectChildrenOnly);
}

// The k-th generated control of a column panel.
template <typename T>
T* RowControl(QWidget* panel, int k)
{
    auto children = RowControls<T>(panel);
    // Null stands for a row that has not been built; callers test for it.
    return k >= 0 && k < children.size() ? children[k] : nullptr;
}

// What a row's "..." button tells about the commands of its language.
QString CommandsHint(const TMenuButton& button, int row)
{
    const auto& systems = *Project().OperatingSystems;
    // A button may hold fewer entries than there are rows; such a row gets an empty hint instead
    // of a read past the end.
    if (row >= static_cast<int>(button.OSDependent.size()) ||
        row >= static_cast<int>(button.DefaultStartCommands.size()))
        return {};
    // Only "1" means one command per operating system; anything else counts as one command for
    // all. In the table the column is the system and the row is the language.
    if (button.OSDependent[static_cast<std::size_t>(row)] == "1") {
        QStringList lines{QStringLiteral("Start commands per operating system:")};
        for (int a = 0; a < systems.Count(); ++a) {
            const std::string command = button.VersionStartCommands.Cell(a, row);
            lines << FromAnsi(OperatingSystemName(systems.Items(a))) + QStringLiteral(": ") +
                         (command.empty() ? QStringLiteral("(none)") : FromAnsi(command));
        }
        return lines.join(QLatin1Char('\n'));
    }
    const std::string& command = button.DefaultStartCommands[static_cast<std::size_t>(row)];
    return QStringLiteral("Start command for every operating system: ") +
           (command.empty() ? QStringLiteral("(none)") : FromAnsi(command));
}

} // namespace

TInstallationButtonsEditor::TInstallationButtonsEditor(Ui::TfrmSoftwareInstallerDesigner& controls,
                                                       TDesignerDocument& doc, QWidget* owner)
    : QObject(owner), c(controls), document(doc), window(owner)
{
    // currentRowChanged covers selection by mouse and by keyboard alike, and it fires for changes
    // made by code too, hence the blocked signals in the methods that rebuild the list.
    connect(c.lbxInstallationButtons, &QListWidget::currentRowChanged, this,
            [this] { Guarded([this] { lbxInstallationButtonsClick(); }); });
    connect(c.btnAdd, &QPushButton::clicked, this, [this] { Guarded([this] { btnAddClick(); }); });
    connect(c.btnDelete, &QPushButton::clicked, this, [this] { Guarded([this] { btnDeleteClick(); }); });
    connect(c.edSelectedButtonName, &QLineEdit::textChanged, this,
            [this] { Guarded([this] { edSelectedButtonNameChange(); }); });
    // The filter sees the keys before the list does, so Delete and Ctrl with an arrow can be taken
    // over in eventFilter.
    c.lbxInstallationButtons->installEventFilter(this);
    KeepToCodePage(c.edSelectedButtonName, c.lblSelectedButtonName->text(), [] { return DefaultCharset; });

    // The order of the installation buttons is the order of the menu: two small buttons beside the
    // list move the selected one.
    QWidget* tab = c.lbxInstallationButtons->parentWidget();
    // Arrows drawn by the style fit the narrow room whatever the face.
    auto makeMover = [tab](const char* name, Qt::ArrowType arrow, int top, const QString& tip) {
        auto* button = new QToolButton(tab);
        button->setObjectName(QString::fromLatin1(name));
        button->setArrowType(arrow);
        // With tops 40 and 62 and a height of 21, the upper button covers 40 to 60 and one pixel
        // stays free between the two.
        button->setGeometry(138, top, 14, 21);
        button->setToolTip(tip);
        button->setAccessibleName(tip);
        return button;
    };
    btnMoveUp = makeMover("btnMoveUp", Qt::UpArrow, 40, QStringLiteral("Move the selected button up (Ctrl+Up)"));
    btnMoveDown =
        makeMover("btnMoveDown", Qt::DownArrow, 62, QStringLiteral("Move the selected button down (Ctrl+Down)"));
    QWidget::setTabOrder(c.btnDelete, btnMoveUp);
    QWidget::setTabOrder(btnMoveUp, btnMoveDown);
    connect(btnMoveUp, &QToolButton::clicked, this, [this] { Guarded([this] { MoveSelected(-1); }); });
    connect(btnMoveDown, &QToolButton::clicked, this, [this] { Guarded([this] { MoveSelected(+1); }); });
}

// The result belongs to document.Buttons and lasts until that entry is erased; moving a button in
// the order does not invalidate it, since the vector holds pointers. Null when no row is selected,
// where currentRow is -1, or when the row has no entry in the vector.
TMenuButton* TInstallationButtonsEditor::SelectedButton() const
{
    auto* buttons = &document.Buttons;
    const int row = c.lbxInstallationButtons->currentRow();
    if (!buttons || row < 0 || row >= static_cast<int>(buttons->size()))
        return nullptr;
    return (*buttons)[static_cast<std::size_t>(row)].get();
}

void TInstallationButtonsEditor::BuildLanguageRows()
{
    // The old rows must go first: RowControl counts children, so leftovers would shift every
    // index. Their connections end with them.
    for (QWidget* panel : {c.pnLanguage, c.pnTitle, c.pnHints, c.pnButtons})
        FreeChildren(panel);
    const auto& languages = *Project().ButtonLanguages;
    QWidget* previous = c.edSelectedButtonName;
    for (int k = 0; k < languages.Count(); ++k) {
        const std::uint8_t code = languages.Items(k);
        auto* name = new QLabel(FromAnsi(LanguageName(code)), c.pnLanguage);
        name->adjustSize();
        name->move(0, RowHeight * k);
        auto* title = new QLineEdit(c.pnTitle);
        title->setGeometry(0, RowHeight * k, c.pnTitle->width(), RowHeight);
        auto* more = new QPushButton(QStringLiteral("..."), c.pnButtons);
        // In a dialog, Enter in a text box can press an auto-default button; a row's button must
        // not open its commands that way.
        more->setAutoDefault(false);
        more->setGeometry(0, RowHeight * k, c.pnButtons->width(), RowHeight);
        more->setAccessibleName(QStringLiteral("Start commands, %1").arg(name->text()));
        auto* hint = new QLineEdit(c.pnHints);
        hint->setGeometry(0, RowHeight * k, c.pnHints->width(), RowHeight);
        // The row's texts are kept in its language's code page, Windows-1257 for Polish.
        const auto charset = [code] { return CharsetOfLanguage(code); };
        KeepToCodePage(title, QStringLiteral("the title of ") + name->text(), charset);
        KeepToCodePage(hint, QStringLiteral("the hint of ") + name->text(), charset);
        connect(title, &QLineEdit::textChanged, this, [this, title] { Guarded([this, title] { EditChange(title); }); });
        connect(hint, &QLineEdit::textChanged, this, [this, hint] { Guarded([this, hint] { EditChange(hint); }); });
        connect(more, &QPushButton::clicked, this, [this, more] { Guarded([this, more] { ButtonClick(more); }); });
        // Children added to a panel that is already visible stay hidden until they are shown.
        for (QWidget* control : {static_cast<QWidget*>(name), static_cast<QWidget*>(title), static_cast<QWidget*>(more),
                                 static_cast<QWidget*>(hint)})
            control->show();
        // The tab chain starts at the name box and goes on with title and "..." button of row 0,
        // then those of row 1, and so on.
        QWidget::setTabOrder(previous, title);
        QWidget::setTabOrder(title, more);
        previous = more;
    }
    // Four languages give 84 pixels. The scrolled contents get the same height as the panels, so
    // that the last row can be reached and no empty room follows it.
    const int height = RowHeight * languages.Count();
    for (QWidget* panel : {c.pnLanguage, c.pnTitle, c.pnButtons, c.pnHints})
        panel->resize(panel->width(), height);
    c.scrbxSelectedButtonContents->resize(c.scrbxSelectedButtonContents->width(), height);
}

void TInstallationButtonsEditor::lbxInstallationButtonsClick()
{
    // Showing another button is no edit, so the flag is put back at the end whatever happens in
    // between. Methods that do change something set it after calling this one.
    const bool wasChanged = document.Changed;
    const TMenuButton* button = SelectedButton();
    // Without a selection the same path empties and greys the controls, so no text of the previous
    // button stays behind.
    const bool on = button != nullptr;
    for (QWidget* widget :
         {static_cast<QWidget*>(c.gbSelectedButton), static_cast<QWidget*>(c.btnDelete),
          static_cast<QWidget*>(c.lblSelectedButtonName), static_cast<QWidget*>(c.lblSelectedButtonLanguage),
          static_cast<QWidget*>(c.lblSelectedButtonTitle), static_cast<QWidget*>(c.lblHint)})
        widget->setEnabled(on);
    const int row = c.lbxInstallationButtons->currentRow();
    // Of three buttons, the first can only go down, the second both ways and the last only up.
    btnMoveUp->setEnabled(on && row > 0);
    btnMoveDown->setEnabled(on && row + 1 < c.lbxInstallationButtons->count());
    // Loading rewrites the boxes without running their change handlers, so that texts a code page
    // cannot show are never written back altered.
    {
        const QSignalBlocker blocker(c.edSelectedButtonName);
        c.edSelectedButtonName->setText(on ? FromAnsi(button->ButtonName) : QString());
    }
    SetEditableLook(c.edSelectedButtonName, on);
    const auto& languages = *Project().ButtonLanguages;
    for (int k = 0; k < languages.Count(); ++k) {
        // EditChange writes with the charset of the same language row, so text read here and text
        // stored there agree in their bytes.
        const std::uint8_t charset = CharsetOfLanguage(languages.Items(k));
        if (auto* name = RowControl<QLabel>(c.pnLanguage, k))
            name->setEnabled(on);
        if (auto* title = RowControl<QLineEdit>(c.pnTitle, k)) {
            const QSignalBlocker blocker(title);
            title->setText(on ? FromAnsi(TMenuButton::Entry(button->TitleTranslations, k), charset) : QString());
            SetEditableLook(title, on);
        }
        if (auto* hint = RowControl<QLineEdit>(c.pnHints, k)) {
            const QSignalBlocker blocker(hint);
            hint->setText(on ? FromAnsi(TMenuButton::Entry(button->Hints, k), charset) : QString());
            SetEditableLook(hint, on);
        }
        if (auto* more = RowControl<QPushButton>(c.pnButtons, k))
            more->setEnabled(on);
    }
    // The hints describe the selected button, so they are renewed with each load.
    UpdateCommandHints();
    document.Changed = wasChanged;
}

// Called after a load and after ButtonClick, the two places where the commands on show can change.
// Without a selected button the hints are emptied.
void TInstallationButtonsEditor::UpdateCommandHints()
{
    const TMenuButton* button = SelectedButton();
    const auto buttons = RowControls<QPushButton>(c.pnButtons);
    for (int k = 0; k < buttons.size(); ++k)
        buttons[k]->setToolTip(button ? CommandsHint(*button, k) : QString());
}

void TInstallationButtonsEditor::btnAddClick()
{
    auto* buttons = &document.Buttons;
    if (!buttons)
        return;
    auto button = std::make_unique<TMenuButton>(btInstallation);
    const auto& languages = *Project().ButtonLanguages;
    // One entry for each button language, in the order in which BuildLanguageRows makes the rows,
    // so that row k finds its texts at index k.
    for (int k = 0; k < languages.Count(); ++k)
        button->AddLanguage(languages.Items(k), InstallerText(languages.Items(k), 1), "", "", "");

    int n = 1;
    // Names are compared in upper case, so a name typed as "installation button 1" also takes
    // number 1. With numbers 1 and 3 in use the loop below stops at 2: gaps are filled before the
    // count goes on.
    auto taken = [&](int number) {
        const std::string name = "INSTALLATION BUTTON " + std::to_string(number);
        for (const auto& other : *buttons)
            if (UpperCaseAZ(other->ButtonName) == name)
                return true;
        return false;
    };
    while (taken(n))
        ++n;
    button->ButtonName = "Installation Button " + std::to_string(n);

    // Between addItem and push_back the list has a row without a button. The signals stay blocked
    // until both agree again and the new row is current.
    c.lbxInstallationButtons->blockSignals(true);
    // The name is read here because the move in the next statement leaves `button` empty.
    c.lbxInstallationButtons->addItem(FromAnsi(button->ButtonName));
    buttons->push_back(std::move(button));
    c.lbxInstallationButtons->setCurrentRow(c.lbxInstallationButtons->count() - 1);
    c.lbxInstallationButtons->blockSignals(false);
    lbxInstallationButtonsClick();
    // The proposed name is selected, so that typing replaces it at once.
    c.edSelectedButtonName->setFocus();
    c.edSelectedButtonName->selectAll();
    document.Changed = true;
}

void TInstallationButtonsEditor::btnDeleteClick()
{
    auto* buttons = &document.Buttons;
    const int row = c.lbxInstallationButtons->currentRow();
    if (!buttons || row < 0 || row >= static_cast<int>(buttons->size()))
        return;
    c.lbxInstallationButtons->blockSignals(true);
    // Erasing destroys the button, so a pointer obtained from SelectedButton before this is dead.
    buttons->erase(buttons->begin() + row);
    // takeItem hands the item over to the caller, who has to delete it.
    delete c.lbxInstallationButtons->takeItem(row);
    const int count = c.lbxInstallationButtons->count();
    // The row that moves up into the gap is selected, or the one above when the last was deleted:
    // deleting row 2 of three leaves two, so row 1 is taken. Deleting the only button gives -1,
    // which disables the editor.
    c.lbxInstallationButtons->setCurrentRow(row < count ? row : row - 1);
    c.lbxInstallationButtons->blockSignals(false);
    lbxInstallationButtonsClick();
    document.Changed = true;
}

void TInstallationButtonsEditor::edSelectedButtonNameChange()
{
    TMenuButton* button = SelectedButton();
    if (!button)
        return;
    // The stored name and the list's text change with each keystroke. currentItem is not null
    // here, as SelectedButton has just found a valid current row.
    button->ButtonName = ToAnsi(c.edSelectedButtonName->text());
    c.lbxInstallationButtons->currentItem()->setText(c.edSelectedButtonName->text());
    document.Changed = true;
}

void TInstallationButtonsEditor::EditChange(QWidget* sender)
{
    document.Changed = true;
    TMenuButton* button = SelectedButton();
    auto* box = qobject_cast<QLineEdit*>(sender);
    if (!button || !box)
        return;
    TStrings* list = nullptr;
    int k = -1;
    // The panel tells whether a title or a hint was edited, and the place of the box among its
    // siblings tells the language.
    if (box->parentWidget() == c.pnTitle) {
        list = &button->TitleTranslations;
        k = static_cast<int>(RowControls<QLineEdit>(c.pnTitle).indexOf(box));
    } else if (box->parentWidget() == c.pnHints) {
        list = &button->Hints;
        k = static_cast<int>(RowControls<QLineEdit>(c.pnHints).indexOf(box));
    }
    if (!list || k < 0)
        return;
    (void)TMenuButton::Entry(*list, k); // a button lacking the entry fails as the list would
    // The Polish row is typed and shown in the Baltic code page, so the installer shows it as typed.
    (*list)[static_cast<std::size_t>(k)] = ToAnsi(box->text(), CharsetOfLanguage(Project().ButtonLanguages->Items(k)));
}

void TInstallationButtonsEditor::ButtonClick(QWidget* sender)
{
    TMenuButton* button = SelectedButton();
    // The index is -1 when the sender is not one of the row buttons, and nothing is opened then.
    const int k = static_cast<int>(RowControls<QPushButton>(c.pnButtons).indexOf(sender));
    if (!button || k < 0)
        return;
    // The dialog writes into the button itself; the result tells whether the user accepted.
    if (TfrmOperatingSystems::EditStartCommands(*button, k, window))
        document.Changed = true;
    UpdateCommandHints();
}

void TInstallationButtonsEditor::MoveSelected(int step)
{
    auto* buttons = &document.Buttons;
    const int row = c.lbxInstallationButtons->currentRow();
    const int target = row + step;
    // The first button does not move up and the last does not move down; nothing wraps round.
    if (!buttons || row < 0 || row >= static_cast<int>(buttons->size()) || target < 0 ||
        target >= static_cast<int>(buttons->size()))
        return;
    // Swapping matches the take and insert below only because the step is one place. Moving B down
    // in A, B, C gives A, C, B both ways; a longer step would leave vector and list in different
    // orders.
    std::swap((*buttons)[static_cast<std::size_t>(row)], (*buttons)[static_cast<std::size_t>(target)]);
    c.lbxInstallationButtons->blockSignals(true);
    // The item is kept and put back, not deleted; insertItem gives it to the list again. Taking it
    // out changes the current row, which is why the row is set anew.
    QListWidgetItem* item = c.lbxInstallationButtons->takeItem(row);
    c.lbxInstallationButtons->insertItem(target, item);
    c.lbxInstallationButtons->setCurrentRow(target);
    c.lbxInstallationButtons->blockSignals(false);
    lbxInstallationButtonsClick();
    document.Changed = true;
}

bool TInstallationButtonsEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == c.lbxInstallationButtons && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true keeps the key from the list, also when no row is selected and nothing is
        // deleted.
        if (key->key() == Qt::Key_Delete) {
            Guarded([this] { btnDeleteClick(); });
            return true;
        }
        // Without this the list would handle the arrow itself. Arrows without Ctrl fall through to
        // it and change the selection as usual.
        if (key->modifiers() & Qt::ControlModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            Guarded([this, key] { MoveSelected(key->key() == Qt::Key_Up ? -1 : +1); });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
