/*
 * Edits the start commands of one button in one language: a single command for every operating
 * system, or one for each. EditStartCommands runs the whole course: it builds a row per system,
 * fills the boxes from the button, shows the dialog and, once accepted, copies the texts back. OK
 * tidies the boxes before the dialog closes, so the tidied texts are the ones stored. Box a stands
 * for system a and for column a of the button's command table.
 */
#include "designer/fOperatingSystems.h"

#include "gui/uApplication.h"
#include "gui/uCodePage.h"
#include "gui/uDialogs.h"
#include "gui/uPalette.h"
#include "platform/AsciiText.h"
#include "project/uGlobals.h"
#include "project/uLanguages.h"
#include "ui_fOperatingSystems.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>

namespace {

constexpr int RowStep = 21;

// Trimmed of blanks and control characters, and starting with "\" unless empty.
void TidyCommand(QLineEdit* box)
{
    // " setup.exe " becomes "\setup.exe", and "\setup.exe" stays as it is. A box with nothing but
    // blanks ends up empty, without a backslash, so it still counts as having no command.
    std::string command = TrimText(ToAnsi(box->text()));
    if (!command.empty() && command.front() != '\\')
        command.insert(0, 1, '\\');
    box->setText(FromAnsi(command));
}

} // namespace

TfrmOperatingSystems::TfrmOperatingSystems(QWidget* parent) : QDialog(parent), form(new Ui::frmOperatingSystems)
{
    form->setupUi(this);
    setFixedSize(383, 327);
    FitCaptions(this);
    KeepToCodePage(form->edStartCommand, form->lblStartCommandIndependent->text(), [] { return DefaultCharset; });
    // clicked fires for the user's clicks but not for setChecked, so a choice made by code takes
    // effect through showEvent.
    connect(form->rbIndependent, &QRadioButton::clicked, this, [this] { Guarded([this] { SetEnables(); }); });
    connect(form->rbDependent, &QRadioButton::clicked, this, [this] { Guarded([this] { SetEnables(); }); });
    connect(form->btnOk, &QPushButton::clicked, this, [this] {
        // Tidying comes first, as the caller reads the boxes after accept. If it throws, accept is
        // not reached.
        Guarded([this] {
            btnOkClick();
            accept();
        });
    });
    connect(form->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmOperatingSystems::~TfrmOperatingSystems() = default;

// Meant to be called once per dialog: it adds rows and removes none, so a second call would lay
// new boxes over the old ones and shift what CommandBox finds.
void TfrmOperatingSystems::BuildCommandRows(const std::vector<QString>& systemNames)
{
    const int count = static_cast<int>(systemNames.size());
    for (int a = 0; a < count; ++a) {
        auto* label = new QLabel(systemNames[static_cast<std::size_t>(a)], form->pnOperatingSystems);
        label->move(0, RowStep * a);
        label->adjustSize();
        auto* box = new QLineEdit(form->pnStartCommands);
        box->setObjectName(QStringLiteral("edCommand%1").arg(a));
        KeepToCodePage(box, QStringLiteral("the start command for ") + systemNames[static_cast<std::size_t>(a)],
                       [] { return DefaultCharset; });
        box->setGeometry(0, RowStep * a, form->pnStartCommands->width(), RowStep);
    }
    // Five systems give 105 pixels; labels, boxes and scrolled contents share this height, so that
    // they scroll together.
    const int height = RowStep * count;
    form->pnOperatingSystems->resize(form->pnOperatingSystems->width(), height);
    form->pnStartCommands->resize(form->pnStartCommands->width(), height);
    form->ScrollBox1Contents->resize(form->pnStartCommands->x() + form->pnStartCommands->width(), height);
    // The command boxes follow the radio buttons and the scroll box in the tab order.
    QWidget* previous = form->rbDependent;
    for (int a = 0; a < count; ++a) {
        setTabOrder(previous, CommandBox(a));
        previous = CommandBox(a);
    }
}

// Finds the box by its place among the panel's direct children, which is the order in which
// BuildCommandRows made them; null outside that range.
QLineEdit* TfrmOperatingSystems::CommandBox(int a) const
{
    const auto boxes = form->pnStartCommands->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    return a >= 0 && a < boxes.size() ? boxes[a] : nullptr;
}

int TfrmOperatingSystems::CommandRowCount() const
{
    return static_cast<int>(
        form->pnStartCommands->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly).size());
}

void TfrmOperatingSystems::SetEnables()
{
    // Greyed boxes keep their texts, so switching between the two choices and back loses nothing
    // typed.
    const bool independent = form->rbIndependent->isChecked();
    const bool dependent = form->rbDependent->isChecked();
    form->lblStartCommandIndependent->setEnabled(independent);
    form->edStartCommand->setEnabled(independent);
    SetEditableLook(form->edStartCommand, independent);
    for (QWidget* widget :
         {static_cast<QWidget*>(form->ScrollBox1), form->pnOperatingSystems, form->pnStartCommands,
          static_cast<QWidget*>(form->lblOperatingSystems), static_cast<QWidget*>(form->lblStartCommands)})
        widget->setEnabled(dependent);
    for (auto* label : form->pnOperatingSystems->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        label->setEnabled(dependent);
    // The look is set box by box, apart from the enabled state.
    for (int a = 0; a < CommandRowCount(); ++a) {
        CommandBox(a)->setEnabled(dependent);
        SetEditableLook(CommandBox(a), dependent);
    }
}

void TfrmOperatingSystems::btnOkClick()
{
    TidyCommand(form->edStartCommand);
    // Tidies the boxes of the choice not selected too, because EditStartCommands stores both
    // kinds.
    for (int a = 0; a < CommandRowCount(); ++a)
        TidyCommand(CommandBox(a));
}

void TfrmOperatingSystems::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The choice has been set by now, so the controls match it when the dialog appears.
    Guarded([this] { SetEnables(); });
}

// `row` is the index of a button language and must have its entry in the button's lists. Returns
// true when the user accepted and the texts were stored.
bool TfrmOperatingSystems::EditStartCommands(TMenuButton& button, int row, QWidget* parent)
{
    const auto& systems = *Project().OperatingSystems;
    TfrmOperatingSystems dialog(parent);
    std::vector<QString> names;
    for (int a = 0; a < systems.Count(); ++a)
        names.push_back(FromAnsi(OperatingSystemName(systems.Items(a))));
    dialog.BuildCommandRows(names);

    auto& table = button.VersionStartCommands;
    // The table gets a column for each system before its cells are read, and the loops below then
    // use box a and column a together.
    table.SetColCount(dialog.CommandRowCount());
    for (int a = 0; a < dialog.CommandRowCount(); ++a)
        dialog.CommandBox(a)->setText(FromAnsi(table.Cell(a, row)));
    // A value other than "1" leaves the choice the form starts with.
    if (TMenuButton::Entry(button.OSDependent, row) == "1")
        dialog.form->rbDependent->setChecked(true);
    dialog.form->edStartCommand->setText(FromAnsi(TMenuButton::Entry(button.DefaultStartCommands, row)));
    dialog.setWindowTitle(FromAnsi(button.ButtonName + " - " + LanguageName(Project().ButtonLanguages->Items(row))));

    if (Dialogs().Exec(dialog) != QDialog::Accepted)
        return false;
    // Both the commands per system and the common one are kept whichever is chosen; OSDependent
    // alone records which of them applies.
    for (int a = 0; a < dialog.CommandRowCount(); ++a)
        table.SetCell(a, row, ToAnsi(dialog.CommandBox(a)->text()));
    button.OSDependent[static_cast<std::size_t>(row)] = dialog.form->rbDependent->isChecked() ? "1" : "0";
    button.DefaultStartCommands[static_cast<std::size_t>(row)] = ToAnsi(dialog.form->edStartCommand->text());
    return true;
}
