#pragma once
// The installer window of the Qt front end: the start menu on Linux, and the designer's preview.
// It draws what the core decides (installer/core/uInstallerMenu.h) and is the core's screen.

#include "installer/core/uInstallerMenu.h"
#include "installer/qt/uMenuButtonView.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

namespace Ui {
class TfrmSoftwareInstaller;
}
class QLabel;

// Text measured as Qt draws it.
TTextMeasure QtTextMeasure();

// True when the window is a preview inside designer mode. Set once by the start routine.
extern bool DesignerMode;
// In designer mode, fills the project settings from the designer's controls; set by the start
// routine so that this layer does not depend on the designer.
extern std::function<void()> TakeProjectFromDesigner;

class TfrmSoftwareInstaller : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSoftwareInstaller(QWidget* parent = nullptr);
    ~TfrmSoftwareInstaller() override;

    // The show sequence, run when the window is shown.
    void FormShow();
    // Run when the window closes, whichever way.
    void FormClose();
    // The user chose a row of the language box; also the end of the show sequence.
    void cmbLanguagesChange();
    // The pointer moved over the window outside the buttons.
    void imBackGroundMouseMove();

    // What a click on a menu button and a press on its bar do; the button actions unless a test
    // replaces them.
    TClickHandler ClickHandler;
    TClickHandler MouseDownHandler;
    // The views of the buttons placed at the last showing, in button-list order.
    const std::vector<std::unique_ptr<TMenuButtonView>>& Views() const { return views; }
    // The decisions of the current showing.
    TInstallerMenu& Menu() { return *menu; }

    // The core's screen: message boxes over this window, text measured as Qt draws it.
    TInstallerScreen Screen();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowTitle();
    void ShowIcon();
    void FillLanguages();
    void ArrangeButtons();
    void ApplyLook(const TMenuLook& look);
    // Draws what a move of the highlight changed.
    void Repaint(const THighlight::TChange& change);
    // The menu's answer to a key, with the focus on the language box (LanguageBoxFocus) or a
    // button; false when the key is the focused control's own.
    bool Key(int focus, TMenuKey key);

    std::unique_ptr<Ui::TfrmSoftwareInstaller> ui;
    std::unique_ptr<TInstallerMenu> menu;
    std::vector<std::unique_ptr<TMenuButtonView>> views;
    std::vector<TPoint> places;
    QWidget* focusMark = nullptr;
    std::vector<QLabel*> letters;
    bool showing = false;
    bool handCursor = false;
};
