#pragma once
// The start-commands dialog: the commands of one installation button for one language, either one
// for every operating system or one per operating system.

#include <QDialog>

#include <memory>

class QLineEdit;
class TMenuButton;

namespace Ui {
class frmOperatingSystems;
}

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

    void SetEnables();
    void btnOkClick();

    // The whole exchange for row `row` of `button`: widens its table to one column per operating
    // system (kept even when cancelled), fills and shows the dialog, and on OK stores the three
    // parts. Returns true when something was stored.
    static bool EditStartCommands(TMenuButton& button, int row, QWidget* parent);

    Ui::frmOperatingSystems& ui() { return *form; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::frmOperatingSystems> form;
};
