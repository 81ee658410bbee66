// Printing the summary of the project, and exporting it as a PDF file.
#include "designer/qt/fSoftwareInstallerDesigner.h"

#include "designer/qt/uPrintSummary.h"
#include "gui/uApplication.h"
#include "gui/uDialogs.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

void TfrmSoftwareInstallerDesigner::acExportSummaryPdfExecute()
{
    QString fileName =
        Dialogs().SaveFileName(this, QStringLiteral("Export Summary as PDF"), QStringLiteral("PDF files (*.pdf)"));
    // An empty name means that no file was chosen, and nothing is written.
    if (fileName.isEmpty())
        return;
    // A name without a suffix gets one: "summary" becomes "summary.pdf". "summary.v2" already has
    // the suffix "v2" and stays as it is.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".pdf");
    ExportSummaryPdf(this, fileName, commands.Project(), SummaryChecksOf(document));
}

void TfrmSoftwareInstallerDesigner::AddExportSummaryPdf(QMenu& menu)
{
    // Made in code, so it is not among the form's actions that ConnectActions binds; it gets its
    // own Guarded connection here.
    auto* action = new QAction(QString::fromUtf8("Export Summary as PDF\u2026"), this);
    action->setObjectName(QStringLiteral("acExportSummaryPdf"));
    menu.addAction(action);
    connect(action, &QAction::triggered, this, [this] { Guarded([this] { acExportSummaryPdfExecute(); }); });
}
