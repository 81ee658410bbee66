#pragma once
// The designer window: edits, opens, saves, previews and prints setup data files.

#include "designer/uDesignerDocument.h"

#include <QDialog>
#include <QString>

#include <memory>

class QCloseEvent;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QShowEvent;
class TGeneralTab;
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
    bool Changed() const { return document.Changed; }
    void SetChanged(bool value) { document.Changed = value; }
    const QString& CurrentFileName() const { return document.CurrentFileName; }
    // The installation buttons being edited; row i of lbxInstallationButtons is entry i.
    TButtonList* DesignerButtons() { return &document.Buttons; }
    // The working copy of the title font (what lblFont shows).
    const TFont& TitleFont() const { return document.TitleFont; }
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
    void acPublishDiscExecute();
    void acExitExecute();
    void acPreviewExecute();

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
    void AddPublishDisc(QMenu& menu);
    void ConnectActions();

    std::unique_ptr<Ui::TfrmSoftwareInstallerDesigner> ui;
    TDesignerDocument document;
    TGeneralTab* generalTab = nullptr;
    TInstallationButtonsEditor* buttonsEditor = nullptr;
    QMenuBar* menuBar = nullptr;
    QDialog* previewWindow = nullptr;
};

// The designer window while it exists, else nullptr.
TfrmSoftwareInstallerDesigner* frmSoftwareInstallerDesigner();

// The copying procedures of the designer window, for the preview: each does nothing while the
// designer window does not exist.
void ControlsToProject();
void ProjectToControls();
