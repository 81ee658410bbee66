#pragma once
// The start-commands dialog of the Qt designer: shows a start-commands form of the core
// (designer/core/StartCommandsForm.h), one command for every operating system or one per system,
// and gives it back as the user leaves it on OK.

#include "designer/core/StartCommandsForm.h"
#include "designer/qt/ControlTable.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace velmo {

class TfrmOperatingSystems : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOperatingSystems(QWidget* parent = nullptr);
    ~TfrmOperatingSystems() override;

    // Builds one row per operating system name: a label and an empty command box, 21 pixels apart.
    void BuildCommandRows(const std::vector<QString>& systemNames);
    // The command box of row `a`, in row order.
    QLineEdit* CommandBox(int a) const;
    int CommandRowCount() const;

    // Fills the dialog from `form`: its caption, rows, commands and choice.
    void Show(const TStartCommandsForm& form);
    // The form as the dialog holds it (tidied once OK was pressed).
    TStartCommandsForm Form() const;

    void SetEnables();
    void btnOkClick();

    // Shows `form` modally; on OK it holds what the user left, and the answer is true.
    static bool Edit(TStartCommandsForm& form, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    TControlTable controls;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QRadioButton* rbIndependent;
    QLabel* lblStartCommandIndependent;
    QLineEdit* edStartCommand;
    QRadioButton* rbDependent;
    QLabel* lblOperatingSystems;
    QLabel* lblStartCommands;
    QScrollArea* ScrollBox1;
    QWidget* ScrollBox1Contents;
    QWidget* pnOperatingSystems;
    QWidget* pnStartCommands;
    TStartCommandsForm shown;
};

} // namespace velmo
