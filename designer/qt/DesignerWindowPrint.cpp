// Printing the summary of the project, and exporting it as a PDF file.
#include "designer/qt/DesignerWindow.h"

#include "designer/qt/PrintSummary.h"
#include "gui/Dialogs.h"

#include <QFileInfo>

namespace velmo {

void TfrmSoftwareInstallerDesigner::acExportSummaryPdfExecute()
{
    QString fileName =
        Dialogs().SaveFileName(this, QStringLiteral("Export Summary as PDF"), QStringLiteral("PDF files (*.pdf)"));
    if (fileName.isEmpty())
        return;
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".pdf");
    ExportSummaryPdf(this, fileName, commands.Project(), SummaryChecksOf(document));
}

} // namespace velmo
