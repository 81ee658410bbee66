/*
 * Lets the user give one start command for all systems or one for each. Show keeps a copy of the
 * form in `shown`, builds the rows and fills the controls; SetEnables then greys the side that is
 * not chosen. OK writes the tidied commands back into the boxes before it accepts, so Form, which
 * lays the contents of the controls over `shown`, returns them tidied. Edit ties these steps
 * together for a caller.
 */
#include "designer/qt/fOperatingSystems.h"

#include "designer/core/uControlStates.h"
#include "designer/core/uDesignerLayout.h"
#include "designer/qt/uPlaces.h"
#include "gui/uApplication.h"
#include "gui/uCodePage.h"
#include "gui/uDialogs.h"
#include "gui/uPalette.h"
#include "ui_fOperatingSystems.h"

#include <QLabel>
#include <QLineEdit>

TfrmOperatingSystems::TfrmOperatingSystems(QWidget* parent) : QDialog(parent), form(new Ui::frmOperatingSystems)
{
    form->setupUi(this);
    ApplyPlaces(this, StartCommandsControls());
    setFixedSize(designerlayout::CommandsWidth, designerlayout::CommandsHeight);
    FitCaptions(this);
    // The row -1 marks the common command; the boxes of the systems pass their own row from 0 up.
    // The check reads `shown` when it runs, so it works on the form given to Show later.
    KeepToCodePage(form->edStartCommand, [this](const std::string& text) { return CommandRefusal(shown, text, -1); });
    // `clicked` comes from the user's click and not from setChecked, so Show can set the choice
    // without running SetEnables.
    connect(form->rbIndependent, &QRadioButton::clicked, this, [this] { Guarded([this] { SetEnables(); }); });
    connect(form->rbDependent, &QRadioButton::clicked, this, [this] { Guarded([this] { SetEnables(); }); });
    connect(form->btnOk, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            // The tidying must come before accept(), because Edit reads the boxes once the dialog
            // has closed.
            btnOkClick();
            accept();
        });
    });
    connect(form->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmOperatingSystems::~TfrmOperatingSystems() = default;

// Meant to run once for a dialog: rows are added to what the panels already hold, and CommandBox
// counts from the first box ever made. The panels own the labels and boxes.
void TfrmOperatingSystems::BuildCommandRows(const std::vector<QString>& systemNames)
{
    constexpr int step = designerlayout::RowHeight;
    const int count = static_cast<int>(systemNames.size());
    for (int a = 0; a < count; ++a) {
        auto* label = new QLabel(systemNames[static_cast<std::size_t>(a)], form->pnOperatingSystems);
        label->move(0, step * a);
        label->adjustSize();
        auto* box = new QLineEdit(form->pnStartCommands);
        box->setObjectName(QStringLiteral("edCommand%1").arg(a));
        KeepToCodePage(box, [this, a](const std::string& text) { return CommandRefusal(shown, text, a); });
        box->setGeometry(0, step * a, form->pnStartCommands->width(), step);
    }
    // The panels are as high as their rows, which gives the scroll box its range: three names put
    // rows at 0, step and 2 * step and make the height 3 * step. No names give a height of 0.
    const int height = step * count;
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

// Finds the box by its place among the panel's direct children, which is the order
// BuildCommandRows made them in. Any other line edit put on that panel would shift the rows. A row
// out of range gives nullptr.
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

// `start.PerSystem` must have an entry for every name in `start.SystemNames`, since the rows are
// counted by name and the commands are read by the same index.
void TfrmOperatingSystems::Show(const TStartCommandsForm& start)
{
    shown = start;
    std::vector<QString> names;
    for (const auto& name : start.SystemNames)
        names.push_back(QString::fromStdString(name));
    BuildCommandRows(names);
    for (int a = 0; a < CommandRowCount(); ++a)
        CommandBox(a)->setText(QString::fromStdString(start.PerSystem[static_cast<std::size_t>(a)]));
    form->rbDependent->setChecked(start.Dependent);
    form->rbIndependent->setChecked(!start.Dependent);
    form->edStartCommand->setText(QString::fromStdString(start.Common));
    setWindowTitle(QString::fromStdString(start.Caption));
}

TStartCommandsForm TfrmOperatingSystems::Form() const
{
    // Starting from `shown` carries over what the user cannot edit here, such as the caption and
    // the system names.
    TStartCommandsForm result = shown;
    result.Dependent = form->rbDependent->isChecked();
    result.Common = form->edStartCommand->text().toStdString();
    for (int a = 0; a < CommandRowCount() && a < static_cast<int>(result.PerSystem.size()); ++a)
        result.PerSystem[static_cast<std::size_t>(a)] = CommandBox(a)->text().toStdString();
    return result;
}

void TfrmOperatingSystems::SetEnables()
{
    // The rule is asked with the choice as it stands on screen, not with the one in `shown`, which
    // still has the value from Show.
    TStartCommandsForm choice;
    choice.Dependent = form->rbDependent->isChecked();
    // The core decides by object name, so a control renamed in the form must be renamed in the
    // core's rule too.
    for (QWidget* widget :
         {static_cast<QWidget*>(form->lblStartCommandIndependent), static_cast<QWidget*>(form->edStartCommand),
          static_cast<QWidget*>(form->ScrollBox1), form->pnOperatingSystems, form->pnStartCommands,
          static_cast<QWidget*>(form->lblOperatingSystems), static_cast<QWidget*>(form->lblStartCommands)})
        widget->setEnabled(StartCommandControlEnabled(choice, widget->objectName().toStdString()));
    SetEditableLook(form->edStartCommand, form->edStartCommand->isEnabled());
    // The rows are made at run time under names of their own, so one answer for SystemRowControl
    // serves all their labels and boxes.
    const bool dependent = StartCommandControlEnabled(choice, SystemRowControl);
    for (auto* label : form->pnOperatingSystems->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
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
    form->edStartCommand->setText(QString::fromStdString(tidy.Common));
    for (int a = 0; a < CommandRowCount() && a < static_cast<int>(tidy.PerSystem.size()); ++a)
        CommandBox(a)->setText(QString::fromStdString(tidy.PerSystem[static_cast<std::size_t>(a)]));
}

void TfrmOperatingSystems::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Show leaves the enabling alone, so the first state is set here, when the choice is already
    // in the radio buttons.
    Guarded([this] { SetEnables(); });
}

bool TfrmOperatingSystems::Edit(TStartCommandsForm& start, QWidget* parent)
{
    TfrmOperatingSystems dialog(parent);
    dialog.Show(start);
    if (Dialogs().Exec(dialog) != QDialog::Accepted)
        return false;
    start = dialog.Form();
    return true;
}
