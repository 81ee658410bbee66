#pragma once
// The Qt designer window: shows the designer core's document in its controls, writes the user's
// edits into it, and is the screen the core's file commands run against. It decides nothing the
// core decides (designer/core).

#include "designer/core/DesignerCommands.h"
#include "designer/core/DesignerDocument.h"
#include "designer/core/DesignerMenu.h"

#include <QDialog>
#include <QString>

#include <memory>

class QCloseEvent;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QShowEvent;

namespace velmo {

class TGeneralTab;
class TInstallationButtonsEditor;

struct TDesignerControls;

class TfrmSoftwareInstallerDesigner : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSoftwareInstallerDesigner(QWidget* parent = nullptr);
    ~TfrmSoftwareInstallerDesigner() override;

    // The project the window edits and the system it keeps the user's settings in; given once,
    // before the window is first shown.
    void SetProject(TProjectSettings& project, platform::IPlatform& platform)
    {
        commands.Attach(project);
        system = &platform;
    }

    // The window that Preview shows modally (the installer window, owned by the start routine).
    void SetPreviewWindow(QDialog* window) { previewWindow = window; }

    // File commands (the core's).
    void NewProject() { commands.NewProject(); }
    // False when the user cancelled the open dialog.
    bool OpenProject() { return commands.OpenProject(); }
    // True when the file was written, false when the user cancelled; a failed write throws and
    // leaves the file, the changed flag and the current file name as they were.
    bool SaveProject(bool askForName) { return commands.SaveProject(askForName); }
    QString SavePromptText() const { return QString::fromStdString(commands.SavePromptText()); }

    // The document beside the controls.
    bool Changed() const { return document.Changed; }
    void SetChanged(bool value) { document.Changed = value; }
    QString CurrentFileName() const { return QString::fromStdString(document.CurrentFileName); }
    // The installation buttons being edited; row i of lbxInstallationButtons is entry i.
    TButtonList* DesignerButtons() { return &document.Buttons; }
    // The working copy of the title font (what lblFont shows).
    const TFont& TitleFont() const { return document.TitleFont; }
    void SetTitleFont(const TFont& font);
    TDesignerDocument& Document() { return document; }

    TDesignerControls& Controls() { return *controls; }
    TInstallationButtonsEditor& ButtonsEditor() { return *buttonsEditor; }

    // The copying between the document and the project settings.
    void ControlsToProject();
    void ProjectToControls();

    // What a menu entry does.
    void Run(TMenuCommand command);
    void acExportSummaryPdfExecute();
    void acPublishDiscExecute();
    void acExitExecute();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The core's screen: this window's dialogs and message boxes.
    TDesignerScreen Screen();
    void DrawDocument();
    void RunPublishDialog(const TProjectSettings& project, const TPublishPrograms& programs, const std::string& folder);

    void FormShow();
    // The menu bar and its shortcuts, from the core's table.
    void BuildMenu();

    std::unique_ptr<TDesignerControls> controls;
    TDesignerDocument document;
    TDesignerCommands commands;
    TGeneralTab* generalTab = nullptr;
    TInstallationButtonsEditor* buttonsEditor = nullptr;
    QMenuBar* menuBar = nullptr;
    QDialog* previewWindow = nullptr;
    platform::IPlatform* system = nullptr;
};

} // namespace velmo
