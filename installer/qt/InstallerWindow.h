#pragma once
// The installer window of the Qt front end: the start menu on Linux, and the designer's preview.
// It draws what the core decides (installer/core/InstallerMenu.h) and is the core's screen.

#include "installer/core/InstallerMenu.h"
#include "installer/qt/MenuButtonView.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QLabel;

namespace velmo {

struct TFixedParts;

// Text measured as Qt draws it.
TTextMeasure QtTextMeasure();

class TfrmSoftwareInstaller : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSoftwareInstaller(QWidget* parent = nullptr);
    ~TfrmSoftwareInstaller() override;

    // The project the menu shows, the system it runs on, and where a showing takes the project from: the file beside
    // the program, or in designer mode the designer's controls (so that this layer does not depend on the designer).
    // Given once, before the window is first shown.
    void SetProject(TProjectSettings& project, platform::IPlatform& system, TProjectSource source);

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
    // True when the window is the designer's preview.
    bool InDesignerMode() const { return source.DesignerMode; }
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

    std::unique_ptr<TFixedParts> parts;
    std::unique_ptr<TInstallerMenu> menu;
    TProjectSource source;
    std::vector<std::unique_ptr<TMenuButtonView>> views;
    std::vector<TPoint> places;
    QWidget* focusMark = nullptr;
    std::vector<QLabel*> letters;
    bool showing = false;
    bool handCursor = false;
};

} // namespace velmo
