// File > Publish disc...: the save prompt first, the check's findings before anything is written,
// the disc folder and image written, Cancel while the image is written, and the project settings
// left as they were.
#include "DesignerFixture.h"
#include "download/Unpack.h"
#include "support/Typing.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include <cstdlib>

namespace velmo {

namespace {

class PublishDiscTest : public DesignerTest {
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("disc/Driver")));
        disc = Path("disc");
        WriteBytes(Path("Setup.exe"), {'M', 'Z', 1, 2, 3});
        qputenv("VELMO_SETUP_EXE", QFile::encodeName(Path("Setup.exe")));
        WriteBytes(disc + "/Driver/readme.txt", {'k', 'e', 'e', 'p'});
    }
    // The variable belongs to the whole process, so it is removed here to keep it from later
    // tests. This also undoes a test that points it elsewhere.
    void TearDown() override
    {
        qunsetenv("VELMO_SETUP_EXE");
        DesignerTest::TearDown();
    }

    // Answers the Publish Disc dialog: `fill` sets its controls, then Publish is pressed.
    void PublishWith(const std::function<void(QDialog&)>& fill)
    {
        // The findings are read after `fill`, as they depend on the folder it sets, and before the
        // click, which may close the dialog. The result is taken right after the click, so it
        // shows whether Publish itself accepted the dialog.
        dialogs.DialogHandlers.push_back([this, fill](QDialog& dialog) {
            shownFindings.clear();
            fill(dialog);
            shownFindings = FindWidget<QPlainTextEdit>(&dialog, QStringLiteral("memFindings"))->toPlainText();
            FindWidget<QPushButton>(&dialog, QStringLiteral("btnPublish"))->click();
            result = dialog.result();
            return result;
        });
        Trigger("acPublishDisc");
    }
    // The folder name must be queued before the click, because the click opens the folder chooser
    // that takes it.
    void SetFolder(QDialog& dialog, const QString& folder)
    {
        dialogs.FolderNames.push_back(folder);
        FindWidget<QPushButton>(&dialog, QStringLiteral("btnBrowseFolder"))->click();
    }
    // Call this after SetFolder: a new folder also proposes an image name, in the same box that is
    // filled here.
    static void AskForImage(QDialog& dialog, const QString& image, const QString& label)
    {
        FindWidget<QCheckBox>(&dialog, QStringLiteral("chkImage"))->setChecked(true);
        FindWidget<QLineEdit>(&dialog, QStringLiteral("edtImageFile"))->setText(image);
        FindWidget<QLineEdit>(&dialog, QStringLiteral("edtLabel"))->setText(label);
    }

    // Lists the top level only, so the Driver folder does not count and an untouched disc gives an
    // empty list. Hidden files are included to reveal leftovers. The sort is case-sensitive, which
    // puts "Setup.exe" before "autorun.inf".
    QStringList DiscFiles() const
    {
        QStringList files;
        for (const QFileInfo& info : QDir(disc).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
            files << info.fileName();
        return files;
    }
    QString LastMessage() const { return dialogs.Messages.empty() ? QString() : dialogs.Messages.back().Text; }

    QString disc;
    QString shownFindings;
    int result = -1; // the dialog's result once Publish was pressed
};

// The image's volume descriptor: "CD001" at 32769 and the volume id at 32808.
QString VolumeId(const std::vector<std::uint8_t>& image)
{
    // The volume id takes 32 bytes from 32808, so the image needs at least 32840. The size is
    // tested first because the signature comparison reads at fixed offsets. The id is padded with
    // spaces, hence the trimming.
    if (image.size() < 32840 || std::string(image.begin() + 32769, image.begin() + 32774) != "CD001")
        return QStringLiteral("<no ISO 9660 image>");
    return QString::fromLatin1(reinterpret_cast<const char*>(image.data()) + 32808, 32).trimmed();
}

} // namespace

TEST_F(PublishDiscTest, IsTheFileMenuEntryAfterThePrintedSummary)
{
    const auto actions = Find<QMenu>("mnuFile")->actions();
    const auto publish = actions.indexOf(Find<QAction>("acPublishDisc"));
    // indexOf gives -1 for a missing action, and the entry before this one is read next, so the
    // index must be above 0.
    ASSERT_GT(publish, 0);
    EXPECT_EQ(actions[publish - 1]->objectName(), QStringLiteral("acExportSummaryPdf"));
    EXPECT_GT(publish, actions.indexOf(Find<QAction>("acPrint")));
    EXPECT_EQ(actions[publish]->text(), QStringLiteral("Publish disc..."));
}

TEST_F(PublishDiscTest, ListsTheFindingsAndWritesNothingUnlessTheUserPublishesAnyway)
{
    // The defaults name a reader that the disc folder lacks.
    dialogs.MessageAnswers = {QMessageBox::No};
    QString proposedImage;
    PublishWith([&](QDialog& dialog) {
        // Typed, then Return: the image proposed follows the folder.
        auto* folder = FindWidget<QLineEdit>(&dialog, QStringLiteral("edtDiscFolder"));
        TypeText(folder, disc);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(folder, &enter);
        proposedImage = FindWidget<QLineEdit>(&dialog, QStringLiteral("edtImageFile"))->text();
    });
    EXPECT_EQ(proposedImage, Path("disc.iso"));
    EXPECT_TRUE(shownFindings.contains(QStringLiteral("ACRORD32.EXE"), Qt::CaseInsensitive))
        << shownFindings.toStdString();
    // The question is the only message: answering No ends the attempt without a further report.
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_TRUE(dialogs.Messages[0].Text.contains(QStringLiteral("Publish the disc anyway?")));
    EXPECT_TRUE(DiscFiles().isEmpty()) << DiscFiles().join(' ').toStdString();

    dialogs.MessageAnswers = {QMessageBox::Yes};
    PublishWith([&](QDialog& dialog) { SetFolder(dialog, disc); });
    // Publishing adds these three files at the top level, while the file already in Driver keeps
    // its bytes.
    EXPECT_EQ(DiscFiles(), (QStringList{"Setup.dat", "Setup.exe", "autorun.inf"}));
    EXPECT_EQ(FileBytes(disc + "/Setup.exe"), FileBytes(Path("Setup.exe")));
    EXPECT_EQ(FileBytes(disc + "/Driver/readme.txt"), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'}));
    EXPECT_EQ(result, QDialog::Accepted);
    // Messages pile up over both runs, so the last one is the report of this run.
    EXPECT_EQ(dialogs.Messages.back().Icon, QMessageBox::Information);
    EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("The disc is published in "))) << LastMessage().toStdString();
}

TEST_F(PublishDiscTest, PublishesWhatTheControlsShowAndLeavesTheProjectSettingsAlone)
{
    Edit("edProductNumber")->setText(QStringLiteral("VX-7"));
    Edit("edTitle")->setText(QStringLiteral("Saved title"));
    dialogs.SaveFileNames.push_back(Path("project.dat"));
    Trigger("acSave");
    // From here the controls differ from the saved file, which lets the checks below tell the two
    // sources apart by title.
    Edit("edTitle")->setText(QStringLiteral("Unsaved title"));

    // The save prompt: Cancel stops before the dialog; No publishes without saving.
    dialogs.MessageAnswers = {QMessageBox::Cancel};
    // No dialog handler is queued, as Cancel at the prompt must end the command before the dialog
    // opens.
    Trigger("acPublishDisc");
    EXPECT_TRUE(dialogs.ExecedDialogs.empty());

    // The answers are used in order: No to saving, then Yes to publishing despite the findings.
    dialogs.MessageAnswers = {QMessageBox::No, QMessageBox::Yes};
    PublishWith([&](QDialog& dialog) {
        SetFolder(dialog, disc);
        AskForImage(dialog, Path("disc"), QString()); // ".iso" is added; the label is the product number
    });
    EXPECT_EQ(dialogs.ExecedDialogs, (std::vector<QString>{"frmPublishDisc"}));
    // The image was asked for as "disc", which is also the name of the folder beside it; the added
    // suffix keeps them apart.
    EXPECT_TRUE(QFileInfo(Path("disc.iso")).isFile()) << LastMessage().toStdString();
    EXPECT_EQ(VolumeId(FileBytes(Path("disc.iso"))), QStringLiteral("VX-7"));
    EXPECT_EQ(project.Title, "Saved title") << "Print still shows the saved settings";

    // ReadBack loads a file into `project`, so the check that publishing left `project` alone has
    // to come before it. Setup.dat carries the title shown in the controls, project.dat the saved
    // one.
    ReadBack(disc + "/Setup.dat");
    EXPECT_EQ(project.Title, "Unsaved title");
    ReadBack(Path("project.dat"));
    EXPECT_EQ(project.Title, "Saved title");
    EXPECT_TRUE(form->Changed());
}

TEST_F(PublishDiscTest, MakesTheDownloadProgramThatCarriesTheFolder)
{
    // A filler block serves as the unpacker, long enough to recognise at the start of the finished
    // program.
    std::vector<std::uint8_t> unpacker(4096, 0x90);
    unpacker[0] = 'M';
    unpacker[1] = 'Z';
    WriteBytes(Path("SetupDownload.exe"), unpacker);
    qputenv("VELMO_SETUP_DOWNLOAD_EXE", QFile::encodeName(Path("SetupDownload.exe")));
    dialogs.MessageAnswers = {QMessageBox::Yes}; // publish anyway
    QString proposed;
    PublishWith([&](QDialog& dialog) {
        SetFolder(dialog, disc);
        proposed = FindWidget<QLineEdit>(&dialog, QStringLiteral("edtDownloadFile"))->text();
        FindWidget<QCheckBox>(&dialog, QStringLiteral("chkDownload"))->setChecked(true);
        FindWidget<QLineEdit>(&dialog, QStringLiteral("edtDownloadFile"))->setText(Path("Driver Disc"));
    });
    // TearDown does not remove this variable, so it is removed as soon as publishing is over.
    qunsetenv("VELMO_SETUP_DOWNLOAD_EXE");
    EXPECT_EQ(proposed, Path("disc.exe")) << "beside the folder, named after it";
    const QString program = Path("Driver Disc.exe");
    ASSERT_TRUE(QFileInfo(program).isFile()) << LastMessage().toStdString();
    EXPECT_TRUE(LastMessage().endsWith(QStringLiteral("Its download program is ") + program + '.'))
        << LastMessage().toStdString();
    const std::vector<std::uint8_t> bytes = FileBytes(program);
    EXPECT_TRUE(std::equal(unpacker.begin(), unpacker.end(), bytes.begin())) << "the unpacker first";
    std::vector<std::string> carried;
    // Reads the list back from the finished program. Folders are entries of their own, and the
    // three published files are among them, so the program is made after the folder is filled.
    const TPayloadReader reader(QFile::encodeName(program).toStdString());
    for (const auto& entry : reader.Entries())
        carried.push_back(entry.Path);
    EXPECT_EQ(carried,
              (std::vector<std::string>{"Driver", "Driver/readme.txt", "Setup.dat", "Setup.exe", "autorun.inf"}));
}

TEST_F(PublishDiscTest, CancelWhileTheImageIsWrittenKeepsTheEarlierImageAndClosesNothing)
{
    // Enough data for many progress steps.
    QFile big(disc + "/Driver/big.bin");
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // Sets the size without writing the data: 96 << 20 is 96 MiB.
    ASSERT_TRUE(big.resize(96 << 20));
    big.close();
    const std::vector<std::uint8_t> earlier{'o', 'l', 'd'};
    WriteBytes(Path("disc.iso"), earlier);

    int valueWhenCancelled = 0;
    dialogs.MessageAnswers = {QMessageBox::Yes};
    PublishWith([&](QDialog& dialog) {
        SetFolder(dialog, disc);
        AskForImage(dialog, Path("disc.iso"), QStringLiteral("DEMO"));
        auto* bar = FindWidget<QProgressBar>(&dialog, QStringLiteral("pbImage"));
        // Cancel is pressed from within the progress signal, so it arrives while the image is
        // being written. Zero is skipped because it shows no progress yet, and the stored value
        // keeps later signals from clicking again.
        QObject::connect(bar, &QProgressBar::valueChanged, &dialog, [&, bar](int value) {
            if (value > 0 && valueWhenCancelled == 0) {
                valueWhenCancelled = value;
                EXPECT_FALSE(bar->isHidden());
                FindWidget<QPushButton>(&dialog, QStringLiteral("btnCancel"))->click();
            }
        });
    });
    EXPECT_NE(result, QDialog::Accepted) << "the dialog stays open for another try";
    EXPECT_GT(valueWhenCancelled, 0);
    EXPECT_LT(valueWhenCancelled, 1000);
    EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("Publishing was cancelled"))) << LastMessage().toStdString();
    EXPECT_EQ(FileBytes(Path("disc.iso")), earlier);
    // A partly written image would show up here, even a hidden one. sort() is case-sensitive and
    // so puts "Setup.exe" first.
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, (QStringList{"Setup.exe", "disc.iso"})) << left.join(' ').toStdString();
}

TEST_F(PublishDiscTest, SaysWhenThereIsNoWindowsInstallerToPublish)
{
    // Replaces the path from SetUp with one that does not exist. The findings are still answered
    // with Yes, so the missing installer is what stops publishing.
    qputenv("VELMO_SETUP_EXE", QFile::encodeName(Path("missing/Setup.exe")));
    dialogs.MessageAnswers = {QMessageBox::Yes};
    PublishWith([&](QDialog& dialog) { SetFolder(dialog, disc); });
    EXPECT_TRUE(DiscFiles().isEmpty());
    EXPECT_EQ(dialogs.Messages.back().Icon, QMessageBox::Critical);
    EXPECT_TRUE(LastMessage().contains(QStringLiteral("Setup.exe"))) << LastMessage().toStdString();
}

// The sign command: one that fails stops publishing with its reason and its last output, one that
// gives a password is refused before anything runs, and the last one used is offered next time.
TEST_F(PublishDiscTest, ASignCommandThatFailsOrHoldsAPasswordWritesNothingAndIsOfferedAgain)
{
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    // Points the settings folder into the test's own directory, so the remembered command does not
    // reach the user's settings.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Path("config")));
    auto signWith = [&](const QString& command) {
        dialogs.MessageAnswers = {QMessageBox::Yes}; // publish anyway: the new project's manuals are missing
        PublishWith([&](QDialog& dialog) {
            SetFolder(dialog, disc);
            FindWidget<QLineEdit>(&dialog, QStringLiteral("edtSignCommand"))->setText(command);
        });
    };
    // The shell prints the text and ends with status 3, and both appear in the message. "{file}"
    // stands behind "#", so the command names the file while the shell ignores it.
    signWith(QStringLiteral("echo no token here; exit 3 # {file}"));
    EXPECT_EQ(LastMessage().toStdString(),
              "Cannot sign Setup.exe: the sign command ended with status 3: no token here");
    EXPECT_EQ(DiscFiles(), QStringList()) << "nothing is written";

    signWith(QStringLiteral("osslsigncode sign -pass hunter2 -in {file}"));
    EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("The sign command gives a password or secret (-pass)")))
        << LastMessage().toStdString();
    // The message names the option but must not repeat the value that follows it.
    EXPECT_FALSE(LastMessage().contains(QStringLiteral("hunter2")));
    EXPECT_EQ(DiscFiles(), QStringList());

    // The command that was run is offered when the dialog opens again; the refused one was not kept.
    QString offered;
    // A handler of its own is used instead of PublishWith, because the box is to be read as it
    // opens and nothing published.
    dialogs.DialogHandlers.push_back([&](QDialog& dialog) {
        offered = FindWidget<QLineEdit>(&dialog, QStringLiteral("edtSignCommand"))->text();
        return QDialog::Rejected;
    });
    Trigger("acPublishDisc");
    EXPECT_EQ(offered, QStringLiteral("echo no token here; exit 3 # {file}"));
    // A null value means the variable was not set at all, which differs from set but empty, so
    // each case is restored its own way.
    if (config.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", config);
}

} // namespace velmo
