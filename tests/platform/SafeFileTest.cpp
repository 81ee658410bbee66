// Replacing a file whole: the new bytes or the old ones, never a part, and no temporary file left.
#include "platform/SafeFile.h"
#include "platform/FileOps.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include <filesystem>
#include <fstream>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

namespace velmo {

namespace {

namespace fs = std::filesystem;

// Starts out empty, so the number of entries in Path tells exactly what a test and the code under
// test left behind.
struct TFolder : TTestFolder {
    TFolder() : TTestFolder("safefile-") {}
};

TEST(ReplaceFile, ReplacesTheWholeFileAndLeavesNothingElse)
{
    TFolder folder;
    const fs::path target = folder.Path / "Setup.dat";
    ASSERT_TRUE(platform::ReplaceFile(target.string(), "first contents", 14).Ok());
    // Three bytes replace fourteen. Had the file been overwritten in place without being cut, "st
    // contents" would still follow.
    ASSERT_TRUE(platform::ReplaceFile(target.string(), "new", 3).Ok());
    EXPECT_EQ(ReadTestFile(target), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path), fs::directory_iterator()), 1);
}

TEST(ReplaceFile, AFolderThatIsNotThereFailsAtCreating)
{
    TFolder folder;
    // The missing folder is not created on the way. The failure belongs to the step that makes the
    // temporary file, so no data was written yet.
    const auto result = platform::ReplaceFile((folder.Path / "missing" / "Setup.dat").string(), "x", 1);
    EXPECT_EQ(result.FailedAt, platform::TReplaceResult::Step::Create);
    EXPECT_FALSE(result.Reason.empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path), fs::directory_iterator()), 0);
}

TEST(StagedFile, NothingChangesUntilCommitAndADroppedStageLeavesNoTrace)
{
    TFolder folder;
    const fs::path kept = folder.Path / "Setup.dat";
    const fs::path added = folder.Path / "autorun.inf";
    // One target exists before the stage and one does not, so the test covers both replacing a
    // file and adding one.
    ASSERT_TRUE(platform::ReplaceFile(kept.string(), "old", 3).Ok());
    {
        platform::TStagedFile data(kept.string());
        platform::TStagedFile autorun(added.string());
        // Successive writes append: "n" and "ew" give "new". Finish completes the staged file but
        // leaves the target as it was, which the reads below check.
        ASSERT_TRUE(data.Write("n", 1) && data.Write("ew", 2) && data.Finish());
        ASSERT_TRUE(autorun.Write("[autorun]", 9));
        EXPECT_EQ(ReadTestFile(kept), "old");
        EXPECT_FALSE(fs::exists(added));
        // The end of this block destroys both stages. The checks after it therefore see the
        // committed file and no temporary file of the dropped one.
        ASSERT_TRUE(data.Commit());
        // autorun is dropped uncommitted.
    }
    EXPECT_EQ(ReadTestFile(kept), "new");
    EXPECT_FALSE(fs::exists(added));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path), fs::directory_iterator()), 1);
}

#ifndef _WIN32
TEST(ReplaceFile, KeepsThePermissionsOfTheFileItReplaces)
{
    TFolder folder;
    const fs::path target = folder.Path / "script";
    ASSERT_TRUE(platform::ReplaceFile(target.string(), "old", 3).Ok());
    // The replacement is a new file that takes the place of the old one, so the permissions have
    // to be carried over; these differ from what a fresh file would usually get.
    fs::permissions(target, fs::perms::owner_all | fs::perms::group_read);
    ASSERT_TRUE(platform::ReplaceFile(target.string(), "new", 3).Ok());
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_all | fs::perms::group_read);
}

// Targets that are not regular files are refused and stay as they are; links are written through.
TEST(ReplaceFile, RefusesWhatIsNoRegularFileAndWritesThroughLinks)
{
    TFolder folder;
    const fs::path file = folder.Path / "real.dat";
    ASSERT_TRUE(platform::ReplaceFile(file.string(), "old", 3).Ok());
    fs::create_directory(folder.Path / "folder");
    // Opening a FIFO for writing can wait for a reader without end, so it has to be recognised by
    // its type and not by trying.
    ASSERT_EQ(mkfifo((folder.Path / "fifo").c_str(), 0600), 0);
    fs::create_symlink(file, folder.Path / "link");
    // The target is relative, so it counts from the folder of the link: writing through it creates
    // missing.dat beside it.
    fs::create_symlink("missing.dat", folder.Path / "dangling");
    fs::create_symlink("loop-b", folder.Path / "loop-a");
    fs::create_symlink("loop-a", folder.Path / "loop-b");
    fs::create_symlink("folder", folder.Path / "folder-link");
    // A character device like /dev/null, where this user may make one.
    const bool device = mknod((folder.Path / "device").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;

    // Refusal is a part of the expected message, and an empty one means that the write must
    // succeed. An empty Written stands for the target itself; for a link it names the file the
    // link leads to.
    struct TCase {
        const char* Name;
        const char* Refusal; // empty: written
        fs::path Written;    // where the bytes must land
    } cases[] = {
        {"folder", "it is a folder", {}},
        {"fifo", "it is a FIFO", {}},
        {"device", "it is a device", {}},
        {"loop-a", "loop", {}},
        {"folder-link", "it is a folder", {}},
        {"link", "", file},
        {"dangling", "", folder.Path / "missing.dat"},
        {"249-characters-long-name", "", {}},
    };
    for (const auto& c : cases) {
        // Making a device usually needs special rights, so the case is left out where mknod
        // failed.
        if (std::string(c.Name) == "device" && !device)
            continue;
        // The name is itself valid, but a suffix such as ".~0123456789abcdef.tmp" has 22
        // characters, and 249 + 22 = 271 is over the usual limit of 255. The temporary name must
        // therefore be shortened.
        const std::string name = std::string(c.Name) == "249-characters-long-name" ? std::string(249, 'n') : c.Name;
        const fs::path target = folder.Path / name;
        // symlink_status looks at the link and does not follow it, so the comparison afterwards
        // notices a link that was replaced by a file. It also works for the two links that form a
        // loop.
        const auto typeBefore = fs::symlink_status(target).type();

        const auto result = platform::ReplaceFile(target.string(), "new", 3);

        if (*c.Refusal) {
            EXPECT_EQ(result.FailedAt, platform::TReplaceResult::Step::Create) << c.Name;
            EXPECT_NE(result.Reason.find(c.Refusal), std::string::npos) << c.Name << ": " << result.Reason;
            EXPECT_EQ(fs::symlink_status(target).type(), typeBefore) << c.Name;
        } else {
            EXPECT_TRUE(result.Ok()) << c.Name << ": " << result.Reason;
            EXPECT_EQ(ReadTestFile(c.Written.empty() ? target : c.Written), "new") << c.Name;
            // A name that was free becomes a regular file; a link must still be a link after its
            // target was written.
            EXPECT_EQ(fs::symlink_status(target).type(),
                      typeBefore == fs::file_type::not_found ? fs::file_type::regular : typeBefore)
                << c.Name;
        }
        // The number of entries grows as cases create files, so the check looks for temporary
        // names instead of counting.
        for (const auto& entry : fs::directory_iterator(folder.Path))
            EXPECT_FALSE(platform::IsStagedFileName(entry.path().filename().string()))
                << c.Name << ": " << entry.path();
    }
}
#endif

TEST(StagedFile, TemporaryNamesFitBesideTheLongestNameAndAreKnownAsOurs)
{
    TFolder folder;
    // 255 characters are the most that common file systems allow in a name, so nothing can be
    // appended to this one.
    const fs::path target = folder.Path / std::string(255, 'x');
    platform::TStagedFile staged(target.string());
    // The temporary file is made in the constructor, so a failure there shows in Result before
    // anything is written.
    ASSERT_TRUE(staged.Result().Ok()) << staged.Result().Reason;
    const std::string temporary = fs::path(staged.TemporaryPath()).filename().string();
    EXPECT_LE(temporary.size(), 255U);
    EXPECT_TRUE(platform::IsStagedFileName(temporary)) << temporary;
    // Commit is called without Finish here, so callers need not call Finish themselves.
    ASSERT_TRUE(staged.Write("x", 1) && staged.Commit());
    EXPECT_EQ(ReadTestFile(target), "x");

    // Earlier versions of the program wrote <name>.<random number of 6 to 10 digits>.tmp; an
    // ordinary name with fewer digits is no leftover, however long.
    const std::pair<const char*, bool> names[] = {
        {"Setup.dat", false},
        {"disc.iso.tmp", false},
        {"notes.1.tmp", false},
        {"Setup.dat.~12ab.tmp", false},
        {"readme.tmp", false},
        {"installation-guide.2024.tmp", false},
        {"a-long-ordinary-installation-guide.12345.tmp", false},
        {"Setup.dat.12345678901.tmp", false},
        {".123456.tmp", false},
        {"disc.iso.1804289383.tmp", true},
        {"Setup.dat.12345678.tmp", true},
        {"a.123456.tmp", true},
        {"Setup.dat.~0123456789abcdef.tmp", true},
    };
    // The table holds both edges of the digit rule: 12345 is too short and 123456 fits, 1804289383
    // with ten digits fits and 12345678901 is too long. Something must stand before the number, so
    // ".123456.tmp" is no leftover. After "~" sixteen hexadecimal digits are accepted and four are
    // not. A wrong yes would matter, as it would mark a user's own file as a leftover.
    for (const auto& [name, leftover] : names)
        EXPECT_EQ(platform::IsStagedFileName(name), leftover) << name;
}

#ifndef _WIN32
// For the signal handlers of the command line (Windows removes no file that is still open).
TEST(StagedFile, RemovingStagedFilesNowLeavesNoTemporaryFile)
{
    TFolder folder;
    // Declared after the folder and so destroyed before it; its destructor then has to cope with a
    // temporary file that is already gone.
    platform::TStagedFile staged((folder.Path / "disc.iso").string());
    ASSERT_TRUE(staged.Write("part of an image", 16));
    ASSERT_TRUE(fs::exists(staged.TemporaryPath()));
    // The call gets no stage as argument, so it relies on a record of the open ones that the whole
    // process shares.
    platform::RemoveStagedFilesNow();
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path), fs::directory_iterator()), 0);
}
#endif

// A rename that fails part way puts back what the earlier renames replaced.
TEST(CommitTogether, AFailedRenameLeavesTheFolderAsItWas)
{
    TFolder folder;
    const fs::path data = folder.Path / "Setup.dat";
    const fs::path autorun = folder.Path / "autorun.inf";
    const fs::path program = folder.Path / "Setup.exe";
    ASSERT_TRUE(platform::ReplaceFile(data.string(), "old data", 8).Ok());
    ASSERT_TRUE(platform::ReplaceFile(program.string(), "old program", 11).Ok());
    // Two of the targets exist and autorun.inf does not, so undoing has to restore the one kind
    // and remove the other.
    platform::TStagedFile newData(data.string()), newAutorun(autorun.string()), newProgram(program.string());
    ASSERT_TRUE(newData.Write("new data", 8) && newAutorun.Write("new", 3) && newProgram.Write("new", 3));
    // Finishing first completes the writing, so only the rename of this file is left to fail.
    ASSERT_TRUE(newProgram.Finish());
    // The last rename cannot happen: its staged file is gone.
    fs::remove(newProgram.TemporaryPath());

    // The files are renamed in the order of the list, so Setup.dat and autorun.inf are already in
    // place when Setup.exe fails.
    const auto failed = platform::CommitTogether({&newData, &newAutorun, &newProgram});
    const std::string& error = failed.Reason();
    EXPECT_FALSE(failed);

    EXPECT_NE(error.find("Setup.exe"), std::string::npos) << error;
    EXPECT_EQ(ReadTestFile(data), "old data");
    EXPECT_FALSE(fs::exists(autorun));
    EXPECT_EQ(ReadTestFile(program), "old program");
    // The three stages are still alive at this point, so it is CommitTogether that removed the
    // temporary files and backups, not their destructors.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path), fs::directory_iterator()), 2);

    // New stages for the second try, as those of the failed commit are used up. It shows that the
    // failure left nothing that blocks a later commit.
    platform::TStagedFile again(data.string()), againAutorun(autorun.string());
    ASSERT_TRUE(again.Write("new data", 8) && againAutorun.Write("new", 3));
    const auto committed = platform::CommitTogether({&again, &againAutorun});
    ASSERT_TRUE(committed) << committed.Reason();
    EXPECT_EQ(ReadTestFile(data), "new data");
    EXPECT_EQ(ReadTestFile(autorun), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path), fs::directory_iterator()), 3);
}

// What a failing disk does to a commit of two files over two earlier ones: whatever fails, no
// earlier file is lost, and a failure is never reported as success.
TEST(CommitTogether, FailingCallsLoseNoEarlierFile)
{
    using platform::fileops::TFaultyCall;
    // Call is the operation that fails and Count is how often. A negative Count means the same
    // number of failures with hard links failing as well, so -1 is one failed rename where backups
    // have to be copied.
    const struct {
        const char* What;
        TFaultyCall Call;
        int Count;
        bool Committed;
        const char* Data;    // Setup.dat afterwards
        const char* Program; // Setup.exe afterwards
    } cases[] = {
        {"no hard links: copies back them up", TFaultyCall::Link, 2, true, "new data", "new program"},
        {"no backup can be made", TFaultyCall::Copy, 1, false, "old data", "old program"},
        {"the flush fails", TFaultyCall::Sync, 1, false, "old data", "old program"},
        {"the second rename fails", TFaultyCall::Rename, 1, false, "old data", "old program"},
        {"the second rename fails where there are no hard links", TFaultyCall::Rename, -1, false, "old data",
         "old program"},
        {"the second rename and the way back fail", TFaultyCall::Rename, 2, false, "new data", "old program"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // A new folder for each case, so the remains of one cannot change the count of entries in
        // the next.
        TFolder folder;
        const fs::path data = folder.Path / "Setup.dat";
        const fs::path program = folder.Path / "Setup.exe";
        ASSERT_TRUE(platform::ReplaceFile(data.string(), "old data", 8).Ok());
        ASSERT_TRUE(platform::ReplaceFile(program.string(), "old program", 11).Ok());
#ifndef _WIN32
        // These are not the usual permissions of a new file, so the check at the end shows that
        // they outlive both a commit and a way back.
        fs::permissions(data, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
        std::string error;
        bool committed = false;
        {
            platform::TStagedFile newData(data.string()), newProgram(program.string());
            ASSERT_TRUE(newData.Write("new data", 8) && newProgram.Write("new program", 11));
            // The first rename goes through, the next `count` fail.
            platform::fileops::InjectFault(c.Call, EIO, std::abs(c.Count), c.Call == TFaultyCall::Rename ? 1 : 0);
            // Copying is only the second choice for a backup. The links have to fail first, twice
            // for the two earlier files, or a fault in copying would never be reached.
            if (c.Call == TFaultyCall::Copy || c.Count < 0)
                platform::fileops::InjectFault(TFaultyCall::Link, EIO, 2);
            const auto result = platform::CommitTogether({&newData, &newProgram});
            committed = result.Ok();
            error = result.Reason();
            // Failures that were not used up are cleared, or they would hit the destructors below
            // or the next case. Link is cleared as well because it may have been set in addition.
            platform::fileops::InjectFault(c.Call, 0);
            platform::fileops::InjectFault(TFaultyCall::Link, 0);
        }
        // Here the first rename passes, the second fails, and so does the one that should bring
        // Setup.dat back. The new data stays in place, and the backup is the only copy of the old.
        if (c.Count == 2 && c.Call == TFaultyCall::Rename) {
            // The earlier Setup.dat could not come back: it is kept beside it, and the message says where.
            const auto kept = error.find("is kept as ");
            ASSERT_NE(kept, std::string::npos) << error;
            // "is kept as " has 11 characters, and the rest of the message is the path of the
            // backup.
            const fs::path backup = error.substr(kept + 11);
            EXPECT_EQ(ReadTestFile(backup), "old data");
            // Removed by the test so that the count of two files below holds for this case too.
            fs::remove(backup);
        }
        // Compared only after both stages are gone, so the count at the end covers what their
        // destructors clean up as well.
        EXPECT_EQ(committed, c.Committed) << error;
        EXPECT_EQ(ReadTestFile(data), c.Data);
        EXPECT_EQ(ReadTestFile(program), c.Program);
#ifndef _WIN32
        // The same permissions are expected whether the file is now the new one, the old one
        // renamed back or one that was never touched.
        EXPECT_EQ(fs::status(data).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
        // Nothing but the two files is left.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path), fs::directory_iterator()), 2);
    }
}

#ifndef _WIN32
// A neighbour who can write into the folder puts a link to an outside file where a staged file
// goes, after it was staged: the commit stops before any rename, and the outside file, the link
// and the other target stay as they were.
TEST(CommitTogether, ALinkThatAppearsAtATargetStopsIt)
{
    TFolder folder;
    const fs::path disc = folder.Path / "disc";
    fs::create_directories(disc);
    // Lies outside the disc folder, so a change to it can only have come through the link.
    const fs::path outside = folder.Path / "secret";
    std::ofstream(outside, std::ios::binary) << "outside";
    // Differs from the permissions a new file would usually get, so a change of mode made through
    // the link would show too.
    fs::permissions(outside, fs::perms::owner_read | fs::perms::owner_write);
    const fs::path data = disc / "Setup.dat";
    const fs::path autorun = disc / "autorun.inf";
    ASSERT_TRUE(platform::ReplaceFile(data.string(), "old data", 8).Ok());
    std::string error;
    {
        platform::TStagedFile newData(data.string()), newAutorun(autorun.string());
        ASSERT_TRUE(newData.Write("new data", 8) && newAutorun.Write("new", 3));
        // The target was a regular file when it was staged. A link present at that time would be
        // written through, so it is the change since then that must stop the commit.
        fs::remove(data);
        fs::create_symlink(outside, data);

        // The unchanged target comes first. If targets were checked one at a time just before
        // their rename, autorun.inf would already exist when the link is found.
        const auto result = platform::CommitTogether({&newAutorun, &newData});
        EXPECT_FALSE(result);
        error = result.Reason();
    }
    EXPECT_NE(error.find("Setup.dat: it is a symbolic link now"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_symlink(data));
    EXPECT_EQ(ReadTestFile(outside), "outside");
    EXPECT_EQ(fs::status(outside).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(autorun));
    // The link is the one entry left on the disc: both temporary files are gone, and no backup of
    // the earlier data remains.
    EXPECT_EQ(std::distance(fs::directory_iterator(disc), fs::directory_iterator()), 1);
    // Only the disc folder and the outside file are here, so no temporary file was made beside the
    // target of the link.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path), fs::directory_iterator()), 2);
}
#endif

} // namespace

} // namespace velmo
