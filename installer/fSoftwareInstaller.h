#pragma once
// The installer window: the start menu the end user sees, and the designer's preview.

#include <QDialog>

#include <functional>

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
};
