/*
 * Shows the systems of a form as tick rows and lets the core rule on each tick as it happens. The
 * constructor copies the form into `shown` and fills the list from it; after that the itemChanged
 * handler passes every change to TickSystemRow together with `shown`, and the row shows the
 * answer. Edit runs the dialog modally and copies `shown` back when it was accepted, so a
 * cancelled dialog leaves the caller's form as it was.
 */
#include "designer/qt/SystemColumnsDialog.h"

#include "designer/core/DesignerCommands.h"
#include "designer/core/DesignerLayout.h"
#include "gui/Application.h"
#include "gui/Dialogs.h"
#include "gui/Palette.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace velmo {

// Members are set up in their declared order, so `controls` exists by the time `list` is fetched
// from it.
TfrmSystemColumns::TfrmSystemColumns(const TSystemColumnsForm& form, QWidget* parent)
    : QDialog(parent), shown(form), controls(this, SystemColumnsControls()),
      list(controls.Get<QListWidget>("chklbxSystems"))
{
    setWindowTitle(QString::fromLatin1(SystemColumnsCaption));
    if (parent)
        setFont(parent->font());
    setFixedSize(designerlayout::SystemsWidth, designerlayout::SystemsHeight);
    // Drawn as the manual's languages are: the dialog's face behind the rows, no frame.
    SetBaseColor(list, ButtonFaceColor());
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Enter is OK, or the button that has the focus.
    auto* ok = controls.Get<QPushButton>("btnSystemsOk");
    auto* cancel = controls.Get<QPushButton>("btnSystemsCancel");
    ok->setAutoDefault(true);
    ok->setDefault(true);
    cancel->setAutoDefault(true);

    for (const auto& row : shown.Rows) {
        // Giving the list as parent appends the item, so list row n stands for shown.Rows[n]; the
        // row number handed to TickSystemRow counts in this order.
        auto* item = new QListWidgetItem(QString::fromStdString(row.Name), list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(row.Ticked ? Qt::Checked : Qt::Unchecked);
        item->setSizeHint(QSize(list->width(), designerlayout::CheckListRowHeight));
    }
    list->setCurrentRow(0);
    // Connected after the rows are filled, so setting the first ticks asks nothing.
    connect(list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        Guarded([this, item] {
            const auto ask = [this](const std::string& text) {
                return Dialogs().Message(this, QString::fromLatin1(DesignerCaption), QString::fromStdString(text),
                                         QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::No) == QMessageBox::Yes;
            };
            const auto tell = [this](const std::string& text) {
                Dialogs().Message(this, QString::fromLatin1(DesignerCaption), QString::fromStdString(text),
                                  QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok);
            };
            const bool ticked = TickSystemRow(shown, list->row(item), item->checkState() == Qt::Checked, ask, tell);
            // Setting the tick here would raise itemChanged again and put the question twice.
            // After a refused untick `ticked` is true, and the row goes back to Checked.
            const QSignalBlocker quiet(list);
            item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        });
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    list->setFocus();
}

bool TfrmSystemColumns::Edit(TSystemColumnsForm& form, QWidget* parent)
{
    TfrmSystemColumns dialog(form, parent);
    if (Dialogs().Exec(dialog) != QDialog::Accepted)
        return false;
    form = dialog.Form();
    return true;
}

} // namespace velmo
