#pragma once
// The General tab of the designer window: the behaviour of its controls, which belong to the
// window's form. Every edit marks the project as changed.

#include <QObject>

class QWidget;
struct TDesignerDocument;
struct TFont;

namespace Ui {
class TfrmSoftwareInstallerDesigner;
}

class TGeneralTab : public QObject {
    Q_OBJECT
public:
    TGeneralTab(Ui::TfrmSoftwareInstallerDesigner& controls, TDesignerDocument& document, QWidget* window);

    // The working copy of the title font, shown by lblFont.
    void SetTitleFont(const TFont& font);
    // Chooses the title font through the font dialog.
    void btnTitleFontClick();
    // Shows the picture of the chosen icon.
    void cmbIconsChange();
    // Enables or greys the manual controls as "Read manual" says.
    void chkReadManualClick();

private:
    Ui::TfrmSoftwareInstallerDesigner& c;
    TDesignerDocument& document;
    QWidget* window;
};
