// Publishing a disc from the designer: the core's command, and its dialog.
#include "designer/qt/fPublishDisc.h"
#include "designer/qt/fSoftwareInstallerDesigner.h"

#include "gui/uApplication.h"
#include "gui/uDialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>

void TfrmSoftwareInstallerDesigner::acPublishDiscExecute()
{
    // The core takes the path of the running program as bytes, so it is encoded the way file names
    // are on this system. The dialog opens later, when the core calls back through
    // ShowPublishDialog.
    commands.Publish(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString());
}

void TfrmSoftwareInstallerDesigner::RunPublishDialog(const TProjectSettings& project, const TPublishPrograms& programs,
                                                     const std::string& folder)
{
    // `system` must be set before the command can run, as the dialog takes it by reference.
    TfrmPublishDisc dialog(this, project, programs, QString::fromStdString(folder), *system);
    Dialogs().Exec(dialog);
}

void TfrmSoftwareInstallerDesigner::AddPublishDisc(QMenu& menu)
{
    // The window owns the action and the menu just lists it; ConnectActions does not know it, so
    // it is connected here.
    auto* action = new QAction(QStringLiteral("Publish disc..."), this);
    action->setObjectName(QStringLiteral("acPublishDisc"));
    menu.addAction(action);
    connect(action, &QAction::triggered, this, [this] { Guarded([this] { acPublishDiscExecute(); }); });
}
