#pragma once
// The installer window: the start menu the end user sees, and the designer's preview.

#include "installer/qt/uMenuButtonView.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

namespace Ui {
class TfrmSoftwareInstaller;
}
class QLabel;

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

    // Steps of the show sequence. `success` becomes false when no project was loaded.
    void LoadProject(bool& success);
    void ShowTitle();
    void ShowIcon();
    void FillLanguages();
    void ArrangeButtons();

    // What a click on a menu button and a press on its bar do; the button actions unless a test
    // replaces them.
    TClickHandler ClickHandler;
    TClickHandler MouseDownHandler;
    // The views of the buttons placed at the last showing, in button-list order.
    const std::vector<std::unique_ptr<TMenuButtonView>>& Views() const { return views; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ArrangeLetters();
    void ApplyLook(bool convenience);
    void StepFocus(TMenuButtonView& from, int step);

    std::unique_ptr<Ui::TfrmSoftwareInstaller> ui;
    std::vector<std::unique_ptr<TMenuButtonView>> views;
    std::vector<QLabel*> letters;
    bool showing = false;
};
