// Printing the summary of the project, and exporting it as a PDF file.
#include "designer/fSoftwareInstallerDesigner.h"

#include "designer/uPrintSummary.h"
#include "gui/uApplication.h"
#include "gui/uDialogs.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

void TfrmSoftwareInstallerDesigner::acPrintExecute()
{
    // The project settings as last saved, previewed or opened; the check boxes as they are now.
    PrintSummary(this, ReadSummaryChecks(*this));
}

void TfrmSoftwareInstallerDesigner::acExportSummaryPdfExecute()
{
    QString fileName =
        Dialogs().SaveFileName(this, QStringLiteral("Export Summary as PDF"), QStringLiteral("PDF files (*.pdf)"));
    if (fileName.isEmpty())
        return;
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".pdf");
    ExportSummaryPdf(this, fileName, ReadSummaryChecks(*this));
}

void TfrmSoftwareInstallerDesigner::AddExportSummaryPdf(QMenu& menu)
{
    auto* action = new QAction(QString::fromUtf8("Export Summary as PDF\u2026"), this);
    action->setObjectName(QStringLiteral("acExportSummaryPdf"));
    menu.addAction(action);
    connect(action, &QAction::triggered, this, [this] { Guarded([this] { acExportSummaryPdfExecute(); }); });
}
