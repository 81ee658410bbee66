#pragma once
// The General tab of the Qt designer: shows the document's general settings in the tab's controls
// and writes the user's edits into the document. Its controls belong to the window's form.

#include <QObject>

class QWidget;
class TDesignerCommands;
struct TDesignerDocument;

namespace Ui {
class TfrmSoftwareInstallerDesigner;
}

class TGeneralTab : public QObject {
    Q_OBJECT
public:
    TGeneralTab(Ui::TfrmSoftwareInstallerDesigner& controls, TDesignerDocument& document, TDesignerCommands& commands,
                QWidget* window);

    // The controls show the document anew, without marking anything as changed.
    void ShowDocument();
    // lblFont shows the working copy of the title font.
    void ShowTitleFont();

private:
    // The chosen icon's picture, and the manual controls enabled as "Read manual" says.
    void ShowIcon();
    void ShowReadManual();

    Ui::TfrmSoftwareInstallerDesigner& c;
    TDesignerDocument& document;
    TDesignerCommands& commands;
};
