#pragma once
// The General tab of the Qt designer: shows the document's general settings in the tab's controls
// and writes the user's edits into the document. Its controls are the window's (DesignerControls.h).

#include <QObject>

class QWidget;

namespace velmo {

class TDesignerCommands;
struct TDesignerDocument;

struct TDesignerControls;

class TGeneralTab : public QObject {
    Q_OBJECT
public:
    TGeneralTab(TDesignerControls& controls, TDesignerDocument& document, TDesignerCommands& commands, QWidget* window);

    // The controls show the document anew, without marking anything as changed.
    void ShowDocument();
    // lblFont shows the working copy of the title font.
    void ShowTitleFont();

private:
    // The chosen icon's picture, and the manual controls enabled as "Read manual" says.
    void ShowIcon();
    void ShowReadManual();

    TDesignerControls& c;
    TDesignerDocument& document;
    TDesignerCommands& commands;
};

} // namespace velmo
