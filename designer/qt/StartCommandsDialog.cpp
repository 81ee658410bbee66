/*
 * Lets the user choose between one start command for all systems and one per system, and edits the
 * commands. Edit is the way through: Show fills the boxes from a form and keeps a copy in `shown`,
 * the dialog runs, OK tidies the texts in the boxes, and Form reads them back over that copy. The
 * rows per system are made at run time and found again by their position among the panel's
 * children.
 */
#include "designer/qt/StartCommandsDialog.h"

#include "designer/core/ControlStates.h"
#include "designer/core/DesignerLayout.h"
#include "gui/Application.h"
#include "gui/CodePage.h"
#include "gui/Dialogs.h"
#include "gui/Palette.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

namespace velmo {

TfrmOperatingSystems::TfrmOperatingSystems(QWidget* parent)
    : QDialog(parent), controls(this, StartCommandsControls()), btnOk(controls.Get<QPushButton>("btnOk")),
      btnCancel(controls.Get<QPushButton>("btnCancel")), rbIndependent(controls.Get<QRadioButton>("rbIndependent")),
      lblStartCommandIndependent(controls.Get<QLabel>("lblStartCommandIndependent")),
      edStartCommand(controls.Get<QLineEdit>("edStartCommand")), rbDependent(controls.Get<QRadioButton>("rbDependent")),
      lblOperatingSystems(controls.Get<QLabel>("lblOperatingSystems")),
      lblStartCommands(controls.Get<QLabel>("lblStartCommands")), ScrollBox1(controls.Get<QScrollArea>("ScrollBox1")),
      ScrollBox1Contents(controls.Get("ScrollBox1Contents")), pnOperatingSystems(controls.Get("pnOperatingSystems")),
      pnStartCommands(controls.Get("pnStartCommands"))
{
    setObjectName(QStringLiteral("frmOperatingSystems"));
    SetFormFace(this);
    // Enter is OK.
    btnOk->setAutoDefault(true);
    btnOk->setDefault(true);
    setFixedSize(designerlayout::CommandsWidth, designerlayout::CommandsHeight);
    FitCaptions(this);
    // The row number tells CommandRefusal which command is being typed: -1 for the common one, 0
    // and up for the systems. `shown` is read at the time of the check, so it may still be empty
    // here.
    KeepToCodePage(edStartCommand, [this](const std::string& text) { return CommandRefusal(shown, text, -1); });
    connect(rbIndependent, &QRadioButton::clicked, this, [this] { Guarded([this] { SetEnables(); }); });
    connect(rbDependent, &QRadioButton::clicked, this, [this] { Guarded([this] { SetEnables(); }); });
    connect(btnOk, &QPushButton::clicked, this, [this] {
        // The boxes are tidied before accept, because Edit reads them once the dialog has closed;
        // an exception while tidying skips accept.
        Guarded([this] {
            btnOkClick();
            accept();
        });
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmOperatingSystems::~TfrmOperatingSystems() = default;

// Places the rows by hand, row 2 at twice the row height, then sizes the panels so the scroll box
// can reach the last one. It only adds rows, so it may run once per dialog; Edit makes a new
// dialog each time.
void TfrmOperatingSystems::BuildCommandRows(const std::vector<QString>& systemNames)
{
    constexpr int step = designerlayout::RowHeight;
    const int count = static_cast<int>(systemNames.size());
    for (int a = 0; a < count; ++a) {
        auto* label = new QLabel(systemNames[static_cast<std::size_t>(a)], pnOperatingSystems);
        label->move(0, step * a);
        label->adjustSize();
        auto* box = new QLineEdit(pnStartCommands);
        box->setObjectName(QStringLiteral("edCommand%1").arg(a));
        KeepToCodePage(box, [this, a](const std::string& text) { return CommandRefusal(shown, text, a); });
        box->setGeometry(0, step * a, pnStartCommands->width(), step);
    }
    const int height = step * count;
    pnOperatingSystems->resize(pnOperatingSystems->width(), height);
    pnStartCommands->resize(pnStartCommands->width(), height);
    ScrollBox1Contents->resize(pnStartCommands->x() + pnStartCommands->width(), height);
    // The command boxes follow the radio buttons and the scroll box in the tab order.
    QWidget* previous = rbDependent;
    for (int a = 0; a < count; ++a) {
        setTabOrder(previous, CommandBox(a));
        previous = CommandBox(a);
    }
}

QLineEdit* TfrmOperatingSystems::CommandBox(int a) const
{
    // Qt lists children in the order they were made, which is the row order, so no list of boxes
    // is kept. Raising or lowering a box, or adding another line edit to this panel, would shift
    // the numbering.
    const auto boxes = pnStartCommands->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    return a >= 0 && a < boxes.size() ? boxes[a] : nullptr;
}

int TfrmOperatingSystems::CommandRowCount() const
{
    return static_cast<int>(pnStartCommands->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly).size());
}

void TfrmOperatingSystems::Show(const TStartCommandsForm& start)
{
    shown = start;
    std::vector<QString> names;
    for (const auto& name : start.SystemNames)
        names.push_back(QString::fromStdString(name));
    BuildCommandRows(names);
    // PerSystem must hold at least one entry per system name; the index is not checked here.
    for (int a = 0; a < CommandRowCount(); ++a)
        CommandBox(a)->setText(QString::fromStdString(start.PerSystem[static_cast<std::size_t>(a)]));
    // setChecked does not emit clicked, so SetEnables does not run from here; showEvent calls it.
    rbDependent->setChecked(start.Dependent);
    rbIndependent->setChecked(!start.Dependent);
    edStartCommand->setText(QString::fromStdString(start.Common));
    setWindowTitle(QString::fromStdString(start.Caption));
}

TStartCommandsForm TfrmOperatingSystems::Form() const
{
    // Starting from the copy keeps what has no box, such as the caption and the system names.
    TStartCommandsForm result = shown;
    result.Dependent = rbDependent->isChecked();
    result.Common = edStartCommand->text().toStdString();
    for (int a = 0; a < CommandRowCount() && a < static_cast<int>(result.PerSystem.size()); ++a)
        result.PerSystem[static_cast<std::size_t>(a)] = CommandBox(a)->text().toStdString();
    return result;
}

void TfrmOperatingSystems::SetEnables()
{
    TStartCommandsForm choice;
    // Only the radio choice is filled in, taken from the button as it stands now and not from
    // `shown`.
    choice.Dependent = rbDependent->isChecked();
    for (const std::string& name : StartCommandChoiceControls())
        controls.Get(name)->setEnabled(StartCommandControlEnabled(choice, name));
    SetEditableLook(edStartCommand, edStartCommand->isEnabled());
    const bool dependent = StartCommandControlEnabled(choice, SystemRowControl);
    for (auto* label : pnOperatingSystems->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        label->setEnabled(dependent);
    for (int a = 0; a < CommandRowCount(); ++a) {
        CommandBox(a)->setEnabled(dependent);
        SetEditableLook(CommandBox(a), dependent);
    }
}

void TfrmOperatingSystems::btnOkClick()
{
    // The boxes show the commands as they will be stored.
    TStartCommandsForm tidy = Form();
    TidyStartCommands(tidy);
    edStartCommand->setText(QString::fromStdString(tidy.Common));
    for (int a = 0; a < CommandRowCount() && a < static_cast<int>(tidy.PerSystem.size()); ++a)
        CommandBox(a)->setText(QString::fromStdString(tidy.PerSystem[static_cast<std::size_t>(a)]));
}

void TfrmOperatingSystems::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Guarded([this] { SetEnables(); });
}

bool TfrmOperatingSystems::Edit(TStartCommandsForm& start, QWidget* parent)
{
    TfrmOperatingSystems dialog(parent);
    dialog.Show(start);
    if (Dialogs().Exec(dialog) != QDialog::Accepted)
        return false;
    // Reached only after OK; on Cancel the caller's form is left untouched.
    start = dialog.Form();
    return true;
}

} // namespace velmo
