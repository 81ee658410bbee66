// A save that fails loses nothing: the old file, the changed flag and the file name stay.
#include "DesignerFixture.h"

#include "designer/qt/SaveFile.h"

#include <QDir>
#include <QFileInfo>

#ifdef __linux__
#include <sys/mount.h>
#endif

#include <cerrno>
#include <cstring>

namespace velmo {

namespace {

// The window reports full paths with the platform's separators, so expected paths are brought to
// the same form before they are compared.
QString Native(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

} // namespace

// Mounts a 64 KB file system inside the temporary folder, so a test can fill it completely without
// touching the real disk. Where mounting is not possible the test is skipped, not failed.
class DesignerFullDiskTest : public DesignerTest {
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
#ifdef __linux__
        mountPoint = dir.filePath(QStringLiteral("small"));
        ASSERT_TRUE(QDir().mkpath(mountPoint));
        if (mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "Cannot mount a small tmpfs here (" << std::strerror(errno)
                         << "); the full-disk save needs root and is not tested";
        // TearDown also runs after a skipped SetUp; the flag keeps it from unmounting something
        // that was not mounted.
        mounted = true;
#else
        GTEST_SKIP() << "The full-disk save is tested on Linux only, where a small tmpfs can be mounted";
#endif
    }

    void TearDown() override
    {
#ifdef __linux__
        // MNT_DETACH takes the mount out of the tree even if a file on it is still open. This has
        // to happen before `dir` is destroyed, which removes the folder.
        if (mounted)
            umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH);
#endif
        DesignerTest::TearDown();
    }

    // Fills the file system to the last byte.
    void FillUp()
    {
        QFile filler(mountPoint + QStringLiteral("/filler"));
        // Unbuffered, so that each write reaches the file system and its result shows whether
        // there was room; a buffer would accept bytes that no longer fit.
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(512, 'x');
        // Blocks of 512 bytes fill most of the space quickly; after the first short write, single
        // bytes take what is left.
        while (filler.write(block) == block.size()) {
        }
        const QByteArray byte(1, 'x');
        while (filler.write(byte) == 1) {
        }
    }

    QString mountPoint;
    bool mounted = false;
};

TEST_F(DesignerFullDiskTest, SaveOnAFullDiskKeepsTheOldFileTheFlagAndTheName)
{
    const QString target = mountPoint + QStringLiteral("/project.dat");
    Edit("edTitle")->setText(QStringLiteral("Saved once"));
    dialogs.SaveFileNames.push_back(target);
    Trigger("acSave");
    // The first save has to succeed, as its bytes are what the failed save is measured against.
    ASSERT_TRUE(dialogs.Messages.empty());
    const auto before = FileBytes(target);
    ASSERT_FALSE(before.empty());

    FillUp();
    Edit("edTitle")->setText(QStringLiteral("A much longer title that needs more room than the disk has left"));
    Trigger("acSave");

    ASSERT_EQ(dialogs.Messages.size(), 1u);
    const QString message = dialogs.Messages[0].Text;
    EXPECT_TRUE(message.contains(Native(target))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("No space left on device"))) << message.toStdString();
    EXPECT_EQ(FileBytes(target), before);
    // Hidden files are listed too, so a temporary file left by the failed save would show up here.
    EXPECT_EQ(QDir(mountPoint).entryList(QDir::Files | QDir::Hidden), (QStringList{"filler", "project.dat"}));
    EXPECT_TRUE(form->Changed());
    EXPECT_EQ(form->CurrentFileName(), Native(target));
}

TEST_F(DesignerTest, SaveIntoAMissingFolderReportsTheReasonAndKeepsTheState)
{
    dialogs.SaveFileNames.push_back(Path("kept.dat"));
    Trigger("acSave");
    Edit("edTitle")->setText(QStringLiteral("Edited"));
    // The folder "missing" does not exist, so the file cannot be created; the current name must
    // stay that of the earlier save.
    dialogs.SaveFileNames.push_back(Path("missing/new.dat"));
    Trigger("acSaveAs");
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_TRUE(
        dialogs.Messages[0].Text.startsWith(QStringLiteral("Cannot create file \"") + Native(Path("missing/new.dat"))))
        << dialogs.Messages[0].Text.toStdString();
    EXPECT_TRUE(form->Changed());
    EXPECT_EQ(form->CurrentFileName(), Native(Path("kept.dat")));
}

TEST(SaveBytesToFile, ReplacesTheFileWholeAndLeavesNoTemporaryFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("f.dat"));
    SaveBytesToFile(path, {1, 2, 3, 4, 5});
    // One byte after five: writing over the start of the old file without cutting it would leave
    // 2, 3, 4, 5 behind.
    SaveBytesToFile(path, {9});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(1, '\x09'));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"f.dat"});
}

TEST_F(DesignerTest, ClosingWithAFailedSaveKeepsTheWindowOpen)
{
    Edit("edTitle")->setText(QStringLiteral("Edited"));
    // Yes answers the question whether to save. The project has no file name yet, so the save then
    // takes its name from the queued dialog answer.
    dialogs.MessageAnswers.push_back(QMessageBox::Yes);
    dialogs.SaveFileNames.push_back(Path("missing/new.dat"));
    form->close();
    // The first message is the save question, the second the report of the failure.
    ASSERT_EQ(dialogs.Messages.size(), 2u);
    EXPECT_TRUE(dialogs.Messages[1].Text.contains(Native(Path("missing/new.dat"))));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->Changed());
    EXPECT_FALSE(QFile::exists(Path("missing")));
}

} // namespace velmo
