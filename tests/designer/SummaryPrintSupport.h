#pragma once
// Helpers of the printing tests: outside tools, a child run of this test program with its own
// environment, and the private print server.

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <filesystem>

namespace velmo {

struct TToolResult {
    int ExitCode = -1;
    QByteArray Bytes; // standard output and error together
    QString Output;   // the same, decoded
};

inline TToolResult RunTool(const QString& program, const QStringList& arguments,
                           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                           int timeoutMs = 120000)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    TToolResult result;
    if (!process.waitForStarted(timeoutMs)) {
        result.Output = program + QStringLiteral(": ") + process.errorString();
        return result;
    }
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        result.Output = QString::fromLocal8Bit(process.readAll()) + program + QStringLiteral(": did not finish");
        return result;
    }
    result.Bytes = process.readAll();
    result.Output = QString::fromLocal8Bit(result.Bytes);
    result.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

// Runs one disabled test of this program in a child process with the given environment.
TToolResult RunChildTest(const QString& name, const QProcessEnvironment& environment);

// The page count that pdfinfo reports, or -1.
int PdfPageCount(const QString& file);
// The text of a PDF file as pdftotext gives it.
QString PdfText(const QString& file);

// The folder of the repository's scripts: beside this source when the compiler names it in full,
// else found upwards from the test program, which is built inside the repository.
inline std::filesystem::path ScriptsFolder()
{
    const std::filesystem::path source(__FILE__);
    if (source.is_absolute())
        return source.parent_path().parent_path().parent_path() / "scripts";
    auto folder = std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
    for (; !folder.empty() && folder != folder.root_path(); folder = folder.parent_path())
        if (std::filesystem::exists(folder / "scripts" / "cups-test-server.sh"))
            return folder / "scripts";
    return "scripts";
}

} // namespace velmo
