#pragma once
// The program's message box: an icon, the text with each sentence on a line of its own, and the
// standard buttons. Lines break between sentences only; only a sentence wider than the screen
// wraps. (QMessageBox wraps any text wider than half the screen at whatever word comes last.)

#include <QDialog>
#include <QMessageBox>

class QDialogButtonBox;
class QLabel;

namespace velmo {

class TMessageBox : public QDialog {
    Q_OBJECT
public:
    TMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
                QMessageBox::StandardButton defaultButton, QWidget* parent = nullptr);

    // The button that closed the box; Escape and the close box count as the escape button:
    // Cancel, else No, else the only button there is.
    QMessageBox::StandardButton Answer() const { return answer; }
    QLabel* TextLabel() const { return label; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* label;
    QDialogButtonBox* buttonBox;
    QMessageBox::StandardButton answer = QMessageBox::NoButton;
    QMessageBox::StandardButton escapeButton = QMessageBox::NoButton;
};

} // namespace velmo
