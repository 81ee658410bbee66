// Publishing a disc from the designer: the project as the controls show it goes into a disc folder
// and, if asked, an image. The project settings are put back afterwards, so that Print still
// prints them as they stood after the last Save, Preview, New or Open.
#include "designer/fPublishDisc.h"
#include "designer/fSoftwareInstallerDesigner.h"

#include "disc/uSetupExe.h"
#include "gui/uApplication.h"
#include "gui/uDialogs.h"
#include "project/uProjectBackup.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

void TfrmSoftwareInstallerDesigner::acPublishDiscExecute()
{
    if (!ConfirmSave())
        return;
    const std::string setupExe = FindSetupExe(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString());
    if (setupExe.empty()) {
        Dialogs().Message(this, QStringLiteral("Publish Disc"), QString::fromStdString(SetupExeMissingText()) + ".",
                          QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    // A project saved on the disc proposes its folder.
    const QString folder = CurrentFileName().isEmpty() ? QString() : QFileInfo(CurrentFileName()).absolutePath();
    TProjectBackup saved(Project());
    try {
        ControlsToProject();
        TfrmPublishDisc dialog(this, QFile::decodeName(setupExe.c_str()), folder);
        Dialogs().Exec(dialog);
    } catch (...) {
        saved.Restore();
        throw;
    }
    saved.Restore();
}

void TfrmSoftwareInstallerDesigner::AddPublishDisc(QMenu& menu)
{
    auto* action = new QAction(QStringLiteral("Publish disc..."), this);
    action->setObjectName(QStringLiteral("acPublishDisc"));
    menu.addAction(action);
    connect(action, &QAction::triggered, this, [this] { Guarded([this] { acPublishDiscExecute(); }); });
}
