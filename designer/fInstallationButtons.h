#pragma once
// The Installation Buttons tab of the designer window: the editor of the designer's buttons. Its
// controls belong to the designer window's form; this class holds their behaviour.

#include <QObject>

class QPushButton;
class QToolButton;
class QWidget;
class TMenuButton;
struct TDesignerDocument;

namespace Ui {
class TfrmSoftwareInstallerDesigner;
}

class TInstallationButtonsEditor : public QObject {
    Q_OBJECT
public:
    TInstallationButtonsEditor(Ui::TfrmSoftwareInstallerDesigner& controls, TDesignerDocument& document,
                               QWidget* window);

    // Replaces the language rows by one row per button language.
    void BuildLanguageRows();
    // Loads the selected installation button into the editor, or disables the editor when no row
    // is selected. Leaves the changed flag as it was.
    void lbxInstallationButtonsClick();
    void btnAddClick();
    void btnDeleteClick();
    void edSelectedButtonNameChange();
    // Stores the text of a title or hint box of a language row.
    void EditChange(QWidget* sender);
    // Edits the start commands of the row of a "..." button.
    void ButtonClick(QWidget* sender);
    // Moves the selected button one place up (-1) or down (+1) in the menu's order.
    void MoveSelected(int step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TMenuButton* SelectedButton() const;
    void UpdateCommandHints();

    Ui::TfrmSoftwareInstallerDesigner& c;
    TDesignerDocument& document;
    QWidget* window;
    QToolButton* btnMoveUp = nullptr;
    QToolButton* btnMoveDown = nullptr;
};
