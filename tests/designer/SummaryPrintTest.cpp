// The summary on a real printer (a private print server whose default queue writes PDF files) and
// exported as a PDF file.
#include "SummaryPrintSupport.h"
#include "core/SummaryProject.h"

#include "designer/qt/PrintSummary.h"
#include "support/FakeDialogs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

namespace velmo {

namespace {

const QString caption = QStringLiteral("Velmo Software Installer Designer");
const TSummaryChecks allTicked{true, true, true};

QProcessEnvironment ChildEnvironment(const QString& cupsServer)
{
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), cupsServer);
    // A default destination named in the environment would override the server's.
    environment.remove(QStringLiteral("PRINTER"));
    environment.remove(QStringLiteral("LPDEST"));
    return environment;
}

// Where the PDF printer puts the files of the current user: the "Out" setting of its
// configuration, ${HOME}/PDF unless changed.
QString PdfPrinterOutput()
{
    QString out = QStringLiteral("${HOME}/PDF");
    QFile config(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (config.open(QIODevice::ReadOnly))
        for (const auto& line : QString::fromLocal8Bit(config.readAll()).split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("Out ")))
                out = line.mid(4).trimmed();
    const passwd* user = getpwuid(geteuid());
    if (user) {
        out.replace(QStringLiteral("${HOME}"), QString::fromLocal8Bit(user->pw_dir));
        out.replace(QStringLiteral("${USER}"), QString::fromLocal8Bit(user->pw_name));
    }
    return out;
}

// A complete PDF file of the job whose name holds `token`; empty while there is none. The PDF
// printer names its files after the job, so runs at the same time find their own files.
QString CompletePdf(const QString& folder, const QString& token)
{
    for (const auto& file :
         QDir(folder).entryInfoList({QStringLiteral("*") + token + QStringLiteral("*.pdf")}, QDir::Files))
        if (PdfPageCount(file.absoluteFilePath()) > 0)
            return file.absoluteFilePath();
    return {};
}

QString ReadAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
}

class TPrintServer {
public:
    explicit TPrintServer(const QString& folder) : folder(folder) {}
    ~TPrintServer() { RunTool(Script(), {QStringLiteral("stop"), folder}); }
    TPrintServer(const TPrintServer&) = delete;
    TPrintServer& operator=(const TPrintServer&) = delete;

    TToolResult Start() { return RunTool(Script(), {QStringLiteral("start"), folder}); }

private:
    static QString Script() { return QString::fromStdString((ScriptsFolder() / "cups-test-server.sh").string()); }
    QString folder;
};

} // namespace

TEST(SummaryPrint, PrintsATwoPageSummaryOnTheDefaultPrinter)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TPrintServer server(folder.path());
    const auto started = server.Start();
    if (started.ExitCode == 2)
        GTEST_SKIP() << "No private print server: " << started.Output.trimmed().toStdString();
    ASSERT_EQ(started.ExitCode, 0) << started.Output.toStdString();
    const QString socket = started.Output.trimmed().split(QLatin1Char('\n')).last();

    const QString output = PdfPrinterOutput();
    // The job is named after the product number: one of this run's own.
    const QString token =
        QStringLiteral("T%1x%2").arg(QCoreApplication::applicationPid()).arg(QDateTime::currentMSecsSinceEpoch());
    auto environment = ChildEnvironment(socket);
    environment.insert(QStringLiteral("SUMMARY_TEST_PRODUCT"), token);
    const auto child = RunChildTest(QStringLiteral("SummaryPrintChild.DISABLED_PrintsTheTwoPageProject"), environment);
    ASSERT_EQ(child.ExitCode, 0) << child.Output.toStdString();

    // The server converts the job and writes the file on its own time.
    QString pdf;
    for (int i = 0; i < 600 && pdf.isEmpty(); ++i) {
        QThread::msleep(200);
        pdf = CompletePdf(output, token);
    }
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF file appeared in " << output.toStdString() << "\n"
                                << ReadAll(folder.filePath(QStringLiteral("log/error_log"))).toStdString();
    // The server's conversion keeps the pages but not the text encoding, so only the pages count.
    EXPECT_EQ(PdfPageCount(pdf), 2);
    QFile::remove(pdf);
}

TEST(SummaryPrint, WithoutADefaultPrinterSaysSoAndPrintsNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A server address where no server listens: there are no printers at all.
    const auto child = RunChildTest(QStringLiteral("SummaryPrintChild.DISABLED_ReportsThatThereIsNoDefaultPrinter:"
                                                   "DesignerTest.DISABLED_PrintingWithoutADefaultPrinter*"),
                                    ChildEnvironment(folder.filePath(QStringLiteral("none.sock"))));
    EXPECT_EQ(child.ExitCode, 0) << child.Output.toStdString();
    EXPECT_TRUE(child.Output.contains(QStringLiteral("[  PASSED  ] 2 tests"))) << child.Output.toStdString();
}

// Run only as children of the tests above, which give them the print server to use.
TEST(SummaryPrintChild, DISABLED_PrintsTheTwoPageProject)
{
    FakeDialogs dialogs;
    QWidget window;
    window.setWindowTitle(caption);
    auto project = MakeTwoPageProject();
    project.ProductNumber = qEnvironmentVariable("SUMMARY_TEST_PRODUCT").toStdString();
    EXPECT_TRUE(PrintSummary(&window, project, allTicked));
    EXPECT_TRUE(dialogs.Messages.empty());
}

TEST(SummaryPrintChild, DISABLED_ReportsThatThereIsNoDefaultPrinter)
{
    FakeDialogs dialogs;
    QWidget window;
    window.setWindowTitle(caption);
    const auto project = MakeTwoPageProject();
    EXPECT_FALSE(PrintSummary(&window, project, allTicked));
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0].Text, QStringLiteral("There is no default printer currently selected"));
    EXPECT_EQ(dialogs.Messages[0].Title, caption);
    EXPECT_EQ(dialogs.Messages[0].Buttons, QMessageBox::Ok);
}

TEST(SummaryPdf, ExportsTheSummaryAsAPdfFile)
{
    FakeDialogs dialogs;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("summary.pdf"));
    QWidget window;
    window.setWindowTitle(caption);
    auto project = MakeTwoPageProject();
    ASSERT_TRUE(ExportSummaryPdf(&window, file, project, allTicked));
    EXPECT_TRUE(dialogs.Messages.empty());
    EXPECT_EQ(PdfPageCount(file), 2);
    const QString text = PdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("General"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\\drivers\\d1\\setup.exe"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("\u00A6 All Operating Systems"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\"Arial\", bold, 26pt, white"))) << text.toStdString();
}

TEST(SummaryPdf, AFailedExportSaysSoAndLeavesTheOldFile)
{
    FakeDialogs dialogs;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QWidget window;
    window.setWindowTitle(caption);

    const QString missingFolder = folder.filePath(QStringLiteral("missing/summary.pdf"));
    EXPECT_FALSE(ExportSummaryPdf(&window, missingFolder, MakeTwoPageProject(), allTicked));
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_TRUE(dialogs.Messages[0].Text.startsWith(QStringLiteral("Cannot create file \"") + missingFolder))
        << dialogs.Messages[0].Text.toStdString();
    EXPECT_EQ(dialogs.Messages[0].Title, caption);
    EXPECT_FALSE(QFileInfo::exists(missingFolder));

    // A project that cannot be laid out: its button lacks the second language entry.
    const QString existing = folder.filePath(QStringLiteral("old.pdf"));
    {
        QFile old(existing);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old content");
    }
    auto broken = MakeSummaryProject({1, 2});
    AddInstallationButton(broken, "Short").DefaultStartCommands.pop_back();
    EXPECT_THROW(ExportSummaryPdf(&window, existing, broken, allTicked), EListError);
    EXPECT_EQ(ReadAll(existing), QStringLiteral("old content"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.pdf")});
}

} // namespace velmo
