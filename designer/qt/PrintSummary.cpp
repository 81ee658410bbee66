/*
 * Lays a project's summary out for a paged device and paints it, either on the default printer or
 * into a PDF held in memory and then saved. Both ways go through PaintSummary, which takes the
 * page size and the text sizes from the device itself, so resolution, page size and margins must
 * be set before it is called. A device that cannot be painted on, or a file that cannot be saved,
 * ends in a message box and false.
 */
#include "designer/qt/PrintSummary.h"

#include "designer/qt/SaveFile.h"
#include "gui/CodePage.h"
#include "gui/Dialogs.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

namespace velmo {

namespace {

// Measuring and painting both take their font here, so the positions the layout works out fit the
// text that is drawn.
QFont SummaryFont(TSummaryStyle style)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    font.setBold(style != TSummaryStyle::Regular);
    font.setUnderline(style == TSummaryStyle::Heading);
    return font;
}

// Any widget in the window will do, since the top-level one supplies the title; null gives an
// empty caption.
QString Caption(QWidget* window)
{
    return window ? window->window()->windowTitle() : QString();
}

void ShowError(QWidget* window, const QString& text)
{
    Dialogs().Message(window, Caption(window), text, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok);
}

QString DocumentName(const TProjectSettings& project)
{
    return QStringLiteral("Summary ") + FromAnsi(project.ProductNumber);
}

} // namespace

TPageMetrics SummaryPageMetrics(const QPagedPaintDevice& device)
{
    return {device.width(), device.height()};
}

TMeasureText SummaryMeasure(const QPagedPaintDevice& device)
{
    // The device is captured by reference, so this function must not outlive it. The metrics are
    // made for the device because ten points cover more dots at a higher resolution.
    return [&device](const std::string& text, TSummaryStyle style) {
        const QFontMetrics metrics(SummaryFont(style), &device);
        return TTextSize{metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
    };
}

bool PaintSummary(QPagedPaintDevice& device, const TProjectSettings& project, const TSummaryChecks& checks)
{
    // Laid out in full before the job starts, so a project that cannot be printed prints nothing.
    const auto texts = LayoutSummary(project, checks, SummaryPageMetrics(device), SummaryMeasure(device));

    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setPen(Qt::black);
    int page = 0;
    for (const auto& text : texts) {
        // The painter starts on page 0, so a text there adds no page, while a step from page 0 to
        // page 2 adds two. The texts must come in rising page order: one for an earlier page would
        // land on the current one.
        for (; page < text.Page; ++page)
            device.newPage();
        const QFont font = SummaryFont(text.Style);
        painter.setFont(font);
        // The layout places a text by its top edge; Qt draws from the baseline.
        painter.drawText(text.X, text.Y + QFontMetrics(font, &device).ascent(), QString::fromStdString(text.Text));
    }
    return painter.end();
}

bool PrintSummary(QWidget* window, const TProjectSettings& project, const TSummaryChecks& checks)
{
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull()) {
        ShowError(window, QString::fromLatin1(NoDefaultPrinterText));
        return false;
    }
    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    printer.setDocName(DocumentName(project));
    if (!PaintSummary(printer, project, checks)) {
        ShowError(window, QStringLiteral("The print job could not be started on ") + defaultPrinter.printerName());
        return false;
    }
    return true;
}

bool ExportSummaryPdf(QWidget* window, const QString& fileName, const TProjectSettings& project,
                      const TSummaryChecks& checks)
{
    // The whole document first; the file is replaced only once it is complete.
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    {
        // The writer has a block of its own, so it is finished and gone before the buffer's bytes
        // are read below.
        QPdfWriter writer(&document);
        writer.setTitle(DocumentName(project));
        writer.setCreator(Caption(window));
        writer.setResolution(600);
        // A4 less 5 mm all round: a printable height of 28.7 cm, the page the margins are made for.
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
        if (!PaintSummary(writer, project, checks)) {
            ShowError(window, QStringLiteral("Cannot write file \"%1\".").arg(fileName));
            return false;
        }
    }
    const QByteArray& bytes = document.data();
    try {
        SaveBytesToFile(fileName, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    } catch (const EFCreateError& error) {
        ShowError(window, QString::fromLocal8Bit(error.what()));
        return false;
    }
    return true;
}

} // namespace velmo
