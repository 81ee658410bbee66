/*
 * These helpers start programs through RunTool and turn what they print into values that a test
 * can compare.
 */
#include "SummaryPrintSupport.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace velmo {

TToolResult RunChildTest(const QString& name, const QProcessEnvironment& environment)
{
    // The child is this same executable; without the first flag it would skip the disabled test.
    return RunTool(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + name},
                   environment);
}

int PdfPageCount(const QString& file)
{
    const auto info = RunTool(QStringLiteral("pdfinfo"), {file});
    if (info.ExitCode != 0)
        return -1;
    // MultilineOption lets "^" match at any line start, as "Pages:" is not the first line.
    const auto match =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption).match(info.Output);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString PdfText(const QString& file)
{
    const auto text = RunTool(QStringLiteral("pdftotext"),
                              {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    return QString::fromUtf8(text.Bytes);
}

} // namespace velmo
