#pragma once
// Puts the laid-out summary on paper or into a PDF file: "Arial" 10 points, black, headings bold
// and underlined, the table header bold.

#include "designer/core/Summary.h"

#include <QString>

class QPagedPaintDevice;
class QWidget;

namespace velmo {

// The printable page of a device, and text measured in the font the summary is drawn with.
TPageMetrics SummaryPageMetrics(const QPagedPaintDevice& device);
TMeasureText SummaryMeasure(const QPagedPaintDevice& device);

// Lays out the project's summary for the device and paints it, one device page per layout page.
// False when painting cannot start on the device.
bool PaintSummary(QPagedPaintDevice& device, const TProjectSettings& project, const TSummaryChecks& checks);

// Prints the summary at once on the default printer, without a dialog. With no default printer it
// shows "There is no default printer currently selected", titled with the caption of `window`,
// and prints nothing. True when the job was handed to the printer.
bool PrintSummary(QWidget* window, const TProjectSettings& project, const TSummaryChecks& checks);

// Writes the same summary as an A4 PDF file. The file is replaced only once the whole document is
// written; a failure is shown titled with the caption of `window` and leaves any old file as it was.
bool ExportSummaryPdf(QWidget* window, const QString& fileName, const TProjectSettings& project,
                      const TSummaryChecks& checks);

} // namespace velmo
