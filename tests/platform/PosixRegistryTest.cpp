// The registry counterpart on POSIX, for real, in a temporary configuration folder.
#ifndef _WIN32

#include "platform/posix/PosixRegistry.h"
#include "menu/Launch.h"
#include "menu/StoredLanguage.h"

#include "PosixTestFolder.h"

#include <gtest/gtest.h>

namespace velmo {

namespace {

using platform::RegistryResult;
using Root = platform::RegistryRoot;

const std::string Key = "Software\\Velmo\\SoftwareInstaller";
const std::string RunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Works on one platform object by two ways: "system" calls it directly, while the menu functions
// get it from platform::Platform(), where the test folder installed it. KeyFile and Desktop are
// the files that the two registry keys turn into.
class PosixRegistryTest : public testing::Test {
protected:
    std::filesystem::path KeyFile() const { return folder.Config / "Velmo" / "SoftwareInstaller.conf"; }
    std::filesystem::path Desktop() const { return folder.Config / "autostart" / "VelmoInstaller.desktop"; }
    TPosixTestFolder folder;
    // Refers to a member of folder, so it has to be declared after it.
    platform::IPlatform& system = folder.Platform;
};

TEST_F(PosixRegistryTest, StoredLanguageIsATypedValueOfTheKeyFile)
{
    EXPECT_EQ(ReadStoredLanguage(platform::Platform()), std::nullopt);
    WriteStoredLanguage(platform::Platform(), 4);
    // The line breaks on both sides make sure that the value fills a line of its own. The number
    // is stored as eight hexadecimal digits after its type.
    EXPECT_NE(TPosixTestFolder::ReadFile(KeyFile()).find("\nLanguage=dword:00000004\n"), std::string::npos);
    EXPECT_EQ(ReadStoredLanguage(platform::Platform()), 4);
    WriteStoredLanguage(platform::Platform(), 1);
    EXPECT_EQ(ReadStoredLanguage(platform::Platform()), 1);
    DeleteStoredLanguage(platform::Platform());
    EXPECT_EQ(ReadStoredLanguage(platform::Platform()), std::nullopt);
    EXPECT_EQ(TPosixTestFolder::ReadFile(KeyFile()).find("Language"), std::string::npos);
}

TEST_F(PosixRegistryTest, ConfigHomeDefaultsToDotConfig)
{
    // Copied before HOME is changed. XDG_CONFIG_HOME needs no restoring here, as the destructor of
    // the test folder does that.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", folder.Root.c_str(), 1);
    EXPECT_EQ(platform::posix::ConfigHome(), (folder.Root / ".config").string());
    // The platform was built before the environment changed, so finding the file below also shows
    // that the folder is looked up when it is used and not remembered.
    WriteStoredLanguage(platform::Platform(), 2);
    EXPECT_TRUE(std::filesystem::exists(folder.Root / ".config" / "Velmo" / "SoftwareInstaller.conf"));
    setenv("HOME", home.c_str(), 1);
}

TEST_F(PosixRegistryTest, StringAndIntegerAreToldApart)
{
    ASSERT_EQ(system.OpenKey(Root::LocalMachine, Key, true), RegistryResult::Ok);
    ASSERT_EQ(system.WriteString(Root::LocalMachine, Key, "Language", "3"), RegistryResult::Ok);
    // 77 is a value that nothing writes, so the check below shows that a failed read leaves the
    // caller's variable alone.
    std::uint32_t value = 77;
    EXPECT_EQ(system.ReadDword(Root::LocalMachine, Key, "Language", value), RegistryResult::WrongType);
    EXPECT_EQ(value, 77u);
    EXPECT_EQ(ReadStoredLanguage(platform::Platform()), std::nullopt);
    // Writing under the same name replaces the type along with the value.
    ASSERT_EQ(system.WriteDword(Root::LocalMachine, Key, "Language", 3), RegistryResult::Ok);
    EXPECT_EQ(system.ReadDword(Root::LocalMachine, Key, "Language", value), RegistryResult::Ok);
    EXPECT_EQ(value, 3u);
}

TEST_F(PosixRegistryTest, DamagedLinesAreNotIntegersAndOtherValuesSurvive)
{
    // "12zz" begins with valid digits but must not be read as 12: a value that does not parse
    // completely has the wrong type.
    TPosixTestFolder::WriteFile(KeyFile(), "# hand-edited\nLanguage=dword:12zz\nOther=sz:a\\\\b\ngarbage line\n");
    std::uint32_t value = 0;
    EXPECT_EQ(system.ReadDword(Root::LocalMachine, Key, "Language", value), RegistryResult::WrongType);
    EXPECT_EQ(ReadStoredLanguage(platform::Platform()), std::nullopt);
    // A write rewrites one value in a file that people may edit, so Other must still be there
    // afterwards and still be a string.
    WriteStoredLanguage(platform::Platform(), 6);
    EXPECT_EQ(ReadStoredLanguage(platform::Platform()), 6);
    EXPECT_EQ(system.ValueExists(Root::LocalMachine, Key, "Other"), RegistryResult::Ok);
    EXPECT_EQ(system.ReadDword(Root::LocalMachine, Key, "Other", value), RegistryResult::WrongType);
}

TEST_F(PosixRegistryTest, DwordRangeAndNameCase)
{
    ASSERT_EQ(system.OpenKey(Root::LocalMachine, Key, true), RegistryResult::Ok);
    // The largest 32-bit number must come back unsigned and whole.
    ASSERT_EQ(system.WriteDword(Root::LocalMachine, Key, "Language", 0xFFFFFFFF), RegistryResult::Ok);
    std::uint32_t value = 0;
    // Value names ignore letter case as in the Windows registry, for reading and for deleting. The
    // last delete finds nothing because "language" already removed it.
    EXPECT_EQ(system.ReadDword(Root::LocalMachine, Key, "LANGUAGE", value), RegistryResult::Ok);
    EXPECT_EQ(value, 0xFFFFFFFFu);
    EXPECT_EQ(system.DeleteValue(Root::LocalMachine, Key, "language"), RegistryResult::Ok);
    EXPECT_EQ(system.DeleteValue(Root::LocalMachine, Key, "Language"), RegistryResult::NotFound);
}

TEST_F(PosixRegistryTest, KeysAreOnlyCreatedOnRequest)
{
    // The last argument of OpenKey asks for creation. Without it nothing appears on disk, and a
    // write or a delete on a missing key answers NotFound instead of making one.
    EXPECT_EQ(system.OpenKey(Root::LocalMachine, Key, false), RegistryResult::NotFound);
    EXPECT_EQ(system.WriteDword(Root::LocalMachine, Key, "Language", 1), RegistryResult::NotFound);
    EXPECT_EQ(system.DeleteValue(Root::LocalMachine, Key, "Language"), RegistryResult::NotFound);
    EXPECT_FALSE(std::filesystem::exists(KeyFile()));
    // Creation is refused for a key outside the supported ones and for one with "..", which as a
    // file path would lead out of its folder.
    EXPECT_EQ(system.OpenKey(Root::LocalMachine, "Software\\Elsewhere", true), RegistryResult::Failed);
    EXPECT_EQ(system.OpenKey(Root::LocalMachine, "Software\\Velmo\\..", true), RegistryResult::Failed);
    // The key is created under the user root and then found under the machine root: both roots
    // lead to the same file.
    EXPECT_EQ(system.OpenKey(Root::CurrentUser, Key, true), RegistryResult::Ok);
    EXPECT_TRUE(std::filesystem::is_regular_file(KeyFile()));
    EXPECT_EQ(system.OpenKey(Root::LocalMachine, Key, false), RegistryResult::Ok);
}

TEST_F(PosixRegistryTest, RunEntryIsAnAutostartFile)
{
    SetRunEntry(platform::Platform(), true);
    const std::string program = (folder.Disc / "Setup").string();
    // The path has a blank from "My Disc", so the quotes that SetRunEntry puts around it have to
    // survive into the Exec line.
    EXPECT_EQ(TPosixTestFolder::ReadFile(Desktop()),
              "[Desktop Entry]\nType=Application\nName=VelmoInstaller\nExec=\"" + program + "\"\n");
    SetRunEntry(platform::Platform(), true);
    // A second add writes the same file again, so the folder holds exactly one entry.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Config / "autostart"),
                            std::filesystem::directory_iterator()),
              1);
    SetRunEntry(platform::Platform(), false);
    EXPECT_FALSE(std::filesystem::exists(Desktop()));
    EXPECT_EQ(system.ValueExists(Root::LocalMachine, RunKey, "VelmoInstaller"), RegistryResult::NotFound);
}

TEST_F(PosixRegistryTest, RemovingTheRunEntryLeavesOtherAutostartFiles)
{
    TPosixTestFolder::WriteFile(folder.Config / "autostart" / "other.desktop", "[Desktop Entry]\n");
    SetRunEntry(platform::Platform(), true);
    // The autostart folder is shared with other programs, so a removal may take away only the file
    // of this entry.
    SetRunEntry(platform::Platform(), false);
    EXPECT_TRUE(std::filesystem::exists(folder.Config / "autostart" / "other.desktop"));
}

TEST(DesktopExecLineTest, QuotesAsDesktopEntriesRequire)
{
    // The input is a command line in Windows quoting. A percent sign is doubled because it starts
    // a field code in Exec. A "$" or a quote inside an argument gets two backslashes: reading the
    // file's string value turns them into one, and that one then escapes the character. An empty
    // argument keeps its quotes, or it would disappear.
    const std::pair<const char*, const char*> cases[] = {
        {"/disc/Setup", "/disc/Setup"},
        {"\"/my disc/Setup\"", "\"/my disc/Setup\""},
        {"/disc/Setup 100%", "/disc/Setup 100%%"},
        {"/disc/Setup \"a$b\"", "/disc/Setup \"a\\\\$b\""},
        {"/disc/Setup a\\\"b", "/disc/Setup \"a\\\\\"b\""},
        {"/disc/Setup \"\"", "/disc/Setup \"\""},
    };
    for (const auto& [commandLine, exec] : cases)
        EXPECT_EQ(platform::posix::DesktopExecLine(commandLine), exec) << commandLine;
}

} // namespace

} // namespace velmo

#endif
