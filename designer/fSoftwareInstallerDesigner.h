#pragma once
// The designer window: edits, opens, saves, previews and prints setup data files.

#include "project/uFont.h"
#include "project/uGlobals.h"

#include <QDialog>
#include <QString>

#include <memory>

class QCloseEvent;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QShowEvent;
class TInstallationButtonsEditor;

namespace Ui {
class TfrmSoftwareInstallerDesigner;
}

class TfrmSoftwareInstallerDesigner : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSoftwareInstallerDesigner(QWidget* parent = nullptr);
    ~TfrmSoftwareInstallerDesigner() override;

    // The window that Preview shows modally (the installer window, owned by the start routine).
    void SetPreviewWindow(QDialog* window) { previewWindow = window; }

    // File commands.
    void NewProject();
    // False when the user cancelled the open dialog.
    bool OpenProject();
    // True when the file was written, false when the user cancelled; a failed write throws and
    // leaves the file, the changed flag and the current file name as they were.
    bool SaveProject(bool askForName);
    QString SavePromptText() const;

    // The designer's own state beside the controls.
    bool Changed() const { return changed; }
    void SetChanged(bool value) { changed = value; }
    const QString& CurrentFileName() const { return currentFileName; }
    // The installation buttons being edited; row i of lbxInstallationButtons is entry i. Exists
    // while the window is shown.
    TButtonList* DesignerButtons() { return designerButtons.get(); }
    // The working copy of the title font (what lblFont shows).
    const TFont& TitleFont() const { return titleFont; }
    void SetTitleFont(const TFont& font);

    Ui::TfrmSoftwareInstallerDesigner& Controls() { return *ui; }
    TInstallationButtonsEditor& ButtonsEditor() { return *buttonsEditor; }

    // The copying between the controls and the project settings.
    void ControlsToProject();
    void ProjectToControls();

    // Action handlers.
    void acNewExecute();
    void acOpenExecute();
    void acSaveExecute();
    void acSaveAsExecute();
    void acPrintExecute();
    void acExportSummaryPdfExecute();
    void acExitExecute();
    void acPreviewExecute();

    // General tab handlers.
    void btnTitleFontClick();
    void cmbIconsChange();
    void chkReadManualClick();
    void MarkChanged() { changed = true; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    void FormClose();
    void FormCloseQuery(bool& canClose);
    // Asks whether to save the changes; false when the command that asked must stop.
    bool ConfirmSave();
    void BuildMenu();
    void AddExportSummaryPdf(QMenu& menu);
    void ConnectGeneralTab();
    void ConnectActions();

    std::unique_ptr<Ui::TfrmSoftwareInstallerDesigner> ui;
    std::unique_ptr<TInstallationButtonsEditor> buttonsEditor;
    QMenuBar* menuBar = nullptr;
    QDialog* previewWindow = nullptr;
    std::unique_ptr<TButtonList> designerButtons;
    TFont titleFont;
    QString currentFileName;
    bool changed = false;
};

// The designer window while it exists, else nullptr.
TfrmSoftwareInstallerDesigner* frmSoftwareInstallerDesigner();
