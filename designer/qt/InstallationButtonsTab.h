#pragma once
// The Installation Buttons tab of the Qt designer: shows the document's buttons and the selected
// button's language rows, and hands the user's edits to the core's editor (designer/core/
// ButtonsEditor.h). Its fixed controls are the window's (DesignerControls.h); the rows are made here.

#include <QObject>

class QPushButton;
class QWidget;

namespace velmo {

class TDesignerCommands;
struct TDesignerDocument;

struct TDesignerControls;

class TInstallationButtonsEditor : public QObject {
    Q_OBJECT
public:
    TInstallationButtonsEditor(TDesignerControls& controls, TDesignerDocument& document, TDesignerCommands& commands,
                               QWidget* window);

    // The list, the language rows and the selected button anew, without marking anything changed.
    void ShowDocument();
    // Replaces the language rows by one row per button language.
    void BuildLanguageRows();
    // The selected button in the editor, or the editor disabled when none is selected.
    void ShowSelected();

    void btnAddClick();
    void btnDeleteClick();
    // Moves the selected button one place up (-1) or down (+1) in the menu's order.
    void MoveSelected(int step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowList();
    void UpdateCommandHints();

    TDesignerControls& c;
    TDesignerDocument& document;
    TDesignerCommands& commands;
};

} // namespace velmo
