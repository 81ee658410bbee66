// The launching routines and the Run entry, on the recording fake.
#include "menu/Launch.h"

#include "support/FakePlatform.h"

#include <gtest/gtest.h>

namespace velmo {

namespace {

using Root = platform::RegistryRoot;

const std::string RunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The fake answers with a program path that has a blank and holds both Run keys but no values, so
// a test sees exactly what SetRunEntry adds or removes.
class RunEntryTest : public testing::Test {
protected:
    RunEntryTest()
    {
        fake.ModuleFileAnswer = "D:\\My Disc\\Setup.exe";
        // SetRunEntry writes only into Run keys that exist, so both are put in place here;
        // MissingRunKeysAreNeverCreated clears them again.
        fake.Keys.insert({Root::LocalMachine, RunKey});
        fake.Keys.insert({Root::CurrentUser, RunKey});
    }
    std::string StoredString(Root root) const
    {
        const auto* value = fake.Stored(root, RunKey, "VelmoInstaller");
        return value ? std::get<std::string>(*value) : std::string("<none>");
    }
    FakePlatform fake;
};

TEST_F(RunEntryTest, AddWritesTheQuotedProgramPathMachineWide)
{
    SetRunEntry(fake, true);
    EXPECT_EQ(StoredString(Root::LocalMachine), "\"D:\\My Disc\\Setup.exe\"");
    EXPECT_EQ(StoredString(Root::CurrentUser), "<none>");
}

TEST_F(RunEntryTest, AddTwiceLeavesOneEntry)
{
    SetRunEntry(fake, true);
    SetRunEntry(fake, true);
    EXPECT_EQ(StoredString(Root::LocalMachine), "\"D:\\My Disc\\Setup.exe\"");
    // Values holds the entries of both roots, so a size of 1 also rules out a second entry under
    // the user key.
    EXPECT_EQ(fake.Values.size(), 1u);
}

TEST_F(RunEntryTest, RemoveDeletesFromBothAndWritesNothing)
{
    fake.Values[{Root::LocalMachine, RunKey, "VelmoInstaller"}] = std::string("old");
    fake.Values[{Root::CurrentUser, RunKey, "VelmoInstaller"}] = std::string("old");
    fake.Values[{Root::LocalMachine, RunKey, "Other"}] = std::string("keep");
    SetRunEntry(fake, false);
    EXPECT_EQ(StoredString(Root::LocalMachine), "<none>");
    EXPECT_EQ(StoredString(Root::CurrentUser), "<none>");
    EXPECT_EQ(fake.Values.size(), 1u);
}

TEST_F(RunEntryTest, DeniedMachineKeyUsesTheUserKeySilently)
{
    // The denied machine key makes the add fall back to the user key. The removal meets the same
    // denial and must still go on to delete the user entry.
    fake.DeniedKeys.insert({Root::LocalMachine, RunKey});
    EXPECT_NO_THROW(SetRunEntry(fake, true));
    EXPECT_EQ(StoredString(Root::CurrentUser), "\"D:\\My Disc\\Setup.exe\"");
    EXPECT_NO_THROW(SetRunEntry(fake, false));
    EXPECT_TRUE(fake.Values.empty());
}

TEST_F(RunEntryTest, MissingRunKeysAreNeverCreated)
{
    fake.Keys.clear();
    SetRunEntry(fake, true);
    EXPECT_TRUE(fake.Values.empty());
    EXPECT_TRUE(fake.Keys.empty());
}

TEST_F(RunEntryTest, MachineEntryReplacesAnOldUserEntry)
{
    fake.Values[{Root::CurrentUser, RunKey, "VelmoInstaller"}] = std::string("old");
    // The user entry has to go once the machine one is written: with both in place Windows would
    // start the program twice at logon.
    SetRunEntry(fake, true);
    EXPECT_EQ(StoredString(Root::LocalMachine), "\"D:\\My Disc\\Setup.exe\"");
    EXPECT_EQ(StoredString(Root::CurrentUser), "<none>");
}

TEST(LaunchTest, ReportsWhatThePlatformReports)
{
    FakePlatform fake;
    fake.ProcessStarts = false;
    fake.ShellOpens = false;
    EXPECT_FALSE(RunCommand(fake, "D:\\x.exe", "\"D:\\x.exe\""));
    EXPECT_FALSE(OpenWithShell(fake, "http://www.velmo.com/products"));
    fake.ProcessStarts = true;
    fake.ShellOpens = true;
    EXPECT_TRUE(StartProcess(fake, "D:\\x.exe", "\"D:\\x.exe\" /s"));
    // Two starts are listed, one from the refused RunCommand and one from StartProcess: the fake
    // records attempts whether or not they succeed.
    EXPECT_EQ(fake.StartedPrograms, std::vector<std::string>(2, "D:\\x.exe"));
    EXPECT_EQ(fake.StartedProcesses.back(), "\"D:\\x.exe\" /s");
    EXPECT_TRUE(OpenWithShell(fake, "http://www.velmo.com/products"));
    EXPECT_EQ(fake.ShellOpened, std::vector<std::string>(2, "http://www.velmo.com/products"));
}

} // namespace

} // namespace velmo
