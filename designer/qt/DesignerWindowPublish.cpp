// Publishing a disc from the designer: the core's command, and its dialog.
#include "designer/qt/DesignerWindow.h"
#include "designer/qt/PublishDiscDialog.h"

#include "gui/Dialogs.h"

#include <QCoreApplication>
#include <QFile>

namespace velmo {

void TfrmSoftwareInstallerDesigner::acPublishDiscExecute()
{
    commands.Publish(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString());
}

void TfrmSoftwareInstallerDesigner::RunPublishDialog(const TProjectSettings& project, const TPublishPrograms& programs,
                                                     const std::string& folder)
{
    TfrmPublishDisc dialog(this, project, programs, QString::fromStdString(folder), *system);
    Dialogs().Exec(dialog);
}

} // namespace velmo
