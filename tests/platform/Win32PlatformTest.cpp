// The Win32 platform for real (under Wine in ./test.sh): values are read back with the registry
// API itself.
#ifdef _WIN32

#include "platform/win32/Win32Platform.h"
#include "menu/Launch.h"
#include "menu/StoredLanguage.h"

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

namespace velmo {

namespace {

namespace fs = std::filesystem;

const char* const LanguageKey = "Software\\Velmo\\SoftwareInstaller";
const char* const RunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// One registry value as stored. Data holds the raw bytes, including the terminating zero of a
// string, and Error tells whether the other two fields mean anything.
struct TRawValue {
    LONG Error = ERROR_FILE_NOT_FOUND;
    DWORD Type = REG_NONE;
    std::string Data;
};

TRawValue QueryValue(HKEY root, const char* key, const char* name)
{
    TRawValue result;
    HKEY handle = nullptr;
    result.Error = RegOpenKeyExA(root, key, 0, KEY_QUERY_VALUE, &handle);
    // No handle was opened, so there is none to close. A missing key gives ERROR_FILE_NOT_FOUND
    // just as a missing value does, and the tests that expect a value to be gone accept either.
    if (result.Error != ERROR_SUCCESS)
        return result;
    DWORD size = 0;
    // Asked without a buffer, the call reports the type and the size in bytes. The second call
    // then fills a buffer of that size, and the last resize keeps what was really delivered.
    result.Error = RegQueryValueExA(handle, name, nullptr, &result.Type, nullptr, &size);
    if (result.Error == ERROR_SUCCESS) {
        result.Data.resize(size);
        result.Error =
            RegQueryValueExA(handle, name, nullptr, &result.Type, reinterpret_cast<BYTE*>(result.Data.data()), &size);
        result.Data.resize(size);
    }
    RegCloseKey(handle);
    return result;
}

// Creates the key when it is absent and stores the bytes as given, so a REG_SZ caller must include
// the terminating zero. The function returns void because ASSERT_EQ needs that; a failed assertion
// leaves this helper but not the test that called it.
void SetRawValue(HKEY root, const char* key, const char* name, DWORD type, const std::string& data)
{
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyExA(root, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(handle, name, 0, type, reinterpret_cast<const BYTE*>(data.data()),
                             static_cast<DWORD>(data.size())),
              ERROR_SUCCESS);
    RegCloseKey(handle);
}

// A missing key or value is passed over, so this can run whatever state the registry is in.
void RemoveValue(HKEY root, const char* key, const char* name)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExA(root, key, 0, KEY_SET_VALUE, &handle) == ERROR_SUCCESS) {
        RegDeleteValueA(handle, name);
        RegCloseKey(handle);
    }
}

// These tests work on the real registry and need the right to write under HKEY_LOCAL_MACHINE. A
// language or run entry already stored on the machine is lost.
class Win32RegistryTest : public testing::Test {
protected:
    // Cleaning beforehand removes what an interrupted run left behind, and cleaning afterwards
    // keeps the entries from outliving the test. The keys themselves stay.
    Win32RegistryTest() { Clean(); }
    ~Win32RegistryTest() override { Clean(); }
    static void Clean()
    {
        for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
            RemoveValue(root, LanguageKey, "Language");
            RemoveValue(root, RunKey, "VelmoInstaller");
        }
    }
};

TEST_F(Win32RegistryTest, StoredLanguageIsARegDword)
{
    WriteStoredLanguage(platform::Platform(), 4);
    TRawValue value = QueryValue(HKEY_LOCAL_MACHINE, LanguageKey, "Language");
    ASSERT_EQ(value.Error, ERROR_SUCCESS);
    EXPECT_EQ(value.Type, static_cast<DWORD>(REG_DWORD));
    // A REG_DWORD lies in memory with its lowest byte first, so 4 is 04 00 00 00. The explicit
    // length is needed because the literal would otherwise end at its first zero.
    EXPECT_EQ(value.Data, std::string("\x04\x00\x00\x00", 4));
    EXPECT_EQ(ReadStoredLanguage(platform::Platform()), 4);
    DeleteStoredLanguage(platform::Platform());
    EXPECT_EQ(QueryValue(HKEY_LOCAL_MACHINE, LanguageKey, "Language").Error, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(ReadStoredLanguage(platform::Platform()), std::nullopt);
}

TEST_F(Win32RegistryTest, OnlyARegDwordIsReadAsTheLanguage)
{
    SetRawValue(HKEY_LOCAL_MACHINE, LanguageKey, "Language", REG_SZ, std::string("3\0", 2));
    EXPECT_EQ(ReadStoredLanguage(platform::Platform()), std::nullopt);
    // These four bytes would be a valid 3 as a REG_DWORD, so it is the type, not the size, that
    // rules them out.
    SetRawValue(HKEY_LOCAL_MACHINE, LanguageKey, "Language", REG_BINARY, std::string("\x03\x00\x00\x00", 4));
    EXPECT_EQ(ReadStoredLanguage(platform::Platform()), std::nullopt);
    SetRawValue(HKEY_LOCAL_MACHINE, LanguageKey, "Language", REG_QWORD, std::string(8, '\x01'));
    EXPECT_EQ(ReadStoredLanguage(platform::Platform()), std::nullopt);
    // The machine key still holds the REG_QWORD, so this also shows that a value of the wrong type
    // there does not hide the user's.
    SetRawValue(HKEY_CURRENT_USER, LanguageKey, "Language", REG_DWORD, std::string("\x02\x00\x00\x00", 4));
    EXPECT_EQ(ReadStoredLanguage(platform::Platform()), 2);
    DeleteStoredLanguage(platform::Platform());
    EXPECT_EQ(QueryValue(HKEY_CURRENT_USER, LanguageKey, "Language").Error, ERROR_FILE_NOT_FOUND);
}

TEST_F(Win32RegistryTest, RunEntryIsTheQuotedProgramPathAsRegSz)
{
    HKEY run = nullptr; // present on every Windows installation
    // Creates the key if it is absent, so the test does not depend on SetRunEntry doing so.
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, RunKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &run, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(run);
    SetRunEntry(platform::Platform(), true);
    // A second call must leave the same entry, neither switching it off nor adding another pair of
    // quotes.
    SetRunEntry(platform::Platform(), true);
    TRawValue value = QueryValue(HKEY_LOCAL_MACHINE, RunKey, "VelmoInstaller");
    ASSERT_EQ(value.Error, ERROR_SUCCESS);
    EXPECT_EQ(value.Type, static_cast<DWORD>(REG_SZ));
    const std::string program = platform::Platform().ModuleFileName();
    // The quotes keep a path with blanks together, and the stored size counts the terminating
    // zero: C:\a b.exe has 10 characters and takes 13 bytes.
    EXPECT_EQ(value.Data, "\"" + program + "\"" + std::string(1, '\0'));
    SetRunEntry(platform::Platform(), false);
    EXPECT_EQ(QueryValue(HKEY_LOCAL_MACHINE, RunKey, "VelmoInstaller").Error, ERROR_FILE_NOT_FOUND);
}

// The steps build on each other: the key is created, a string is put where a number is expected,
// and the value is then deleted twice. Their order matters.
TEST_F(Win32RegistryTest, KeyResults)
{
    auto& system = platform::Platform();
    using platform::RegistryResult;
    using Root = platform::RegistryRoot;
    const std::string missing = "Software\\Velmo\\NoSuchKey";
    EXPECT_EQ(system.OpenKey(Root::CurrentUser, missing, false), RegistryResult::NotFound);
    std::uint32_t value = 0;
    EXPECT_EQ(system.ReadDword(Root::CurrentUser, missing, "Language", value), RegistryResult::NotFound);
    // Writing does not create a missing key. A caller first needs OpenKey with true as its last
    // argument, as used below.
    EXPECT_EQ(system.WriteDword(Root::CurrentUser, missing, "Language", 1), RegistryResult::NotFound);
    EXPECT_EQ(system.OpenKey(Root::CurrentUser, LanguageKey, true), RegistryResult::Ok);
    EXPECT_EQ(system.ValueExists(Root::CurrentUser, LanguageKey, "Language"), RegistryResult::NotFound);
    EXPECT_EQ(system.WriteString(Root::CurrentUser, LanguageKey, "Language", "x"), RegistryResult::Ok);
    // A value of another type is told apart from a missing one, and ValueExists accepts it
    // whatever its type.
    EXPECT_EQ(system.ReadDword(Root::CurrentUser, LanguageKey, "Language", value), RegistryResult::WrongType);
    EXPECT_EQ(system.ValueExists(Root::CurrentUser, LanguageKey, "Language"), RegistryResult::Ok);
    EXPECT_EQ(system.DeleteValue(Root::CurrentUser, LanguageKey, "Language"), RegistryResult::Ok);
    EXPECT_EQ(system.DeleteValue(Root::CurrentUser, LanguageKey, "Language"), RegistryResult::NotFound);
}

TEST(Win32PlatformTest, ProgramPathsAndFiles)
{
    auto& system = platform::Platform();
    const std::string program = system.ModuleFileName();
    EXPECT_EQ(fs::path(program).filename().string(), "test_platform.exe");
    EXPECT_EQ(system.ProgramDrive(), program.substr(0, 2));
    // Dropping the three letters of the extension keeps the dot, so test_platform.exe becomes
    // test_platform.DAT in the same folder.
    EXPECT_EQ(system.SetupDataFilePath(), program.substr(0, program.size() - 3) + "DAT");
    EXPECT_TRUE(system.FileExists(program));
    // The folder does exist, but a directory does not count as a file.
    EXPECT_FALSE(system.FileExists(fs::path(program).parent_path().string()));
    EXPECT_FALSE(system.FileExists(program + ".missing"));
}

TEST(Win32PlatformTest, VersionIsOfTheNtFamily)
{
    platform::OsVersion version = platform::Platform().Version();
    EXPECT_TRUE(version.Ok);
    EXPECT_EQ(version.PlatformId, static_cast<std::uint32_t>(VER_PLATFORM_WIN32_NT));
    EXPECT_GE(version.Major, 5u);
}

TEST(Win32PlatformTest, UserLanguageIsWhatWindowsSays)
{
    EXPECT_EQ(platform::Platform().UserDefaultLangID(), GetUserDefaultLangID());
}

// A temporary folder with a blank in its name holding the recording helper.
class Win32LaunchTest : public testing::Test {
protected:
    Win32LaunchTest()
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        // The process number keeps test runs going on at the same time out of each other's
        // folders.
        folder = fs::path(temp) / ("velmo platform " + std::to_string(GetCurrentProcessId()));
        fs::create_directories(folder / "Disc Tools");
        helper = folder / "Disc Tools" / "Record Args.exe";
        fs::copy_file(HelperOnWindows(), helper, fs::copy_options::overwrite_existing);
        record = folder / "args.txt";
        // A started program inherits this environment, which is how the helper learns where to
        // write. It must be set before the launch.
        SetEnvironmentVariableA("VELMO_RECORD_FILE", record.string().c_str());
    }
    ~Win32LaunchTest() override
    {
        SetEnvironmentVariableA("VELMO_RECORD_FILE", nullptr);
        std::error_code ignored;
        // Windows does not delete the file of a running program, so removal is tried up to 100
        // times, 10 ms apart. After about a second the folder is left behind without failing the
        // test.
        for (int i = 0; i < 100 && fs::exists(folder); ++i) {
            fs::remove_all(folder, ignored); // the helper may still be ending
            if (fs::exists(folder))
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // The build names the helper with a path of the build machine; Wine shows it on drive Z:.
    static fs::path HelperOnWindows()
    {
        std::string path = VELMO_RECORD_ARGS;
        if (!path.empty() && path[0] == '/')
            path = "Z:" + path;
        // A build path /out/rec.exe thus becomes Z:\out\rec.exe, while a path that already names a
        // drive only has its slashes turned.
        return fs::path(path).make_preferred();
    }
    // The arguments the helper recorded, once it has written them all.
    std::vector<std::string> RecordedArguments()
    {
        std::vector<std::string> lines;
        // Polls for about ten seconds, reading the file from the start each time. A file not yet
        // there gives no lines, and the "<end>" line tells a finished record from none, even for a
        // program started without arguments.
        for (int i = 0; i < 1000; ++i) {
            lines.clear();
            std::ifstream in(record);
            for (std::string line; std::getline(in, line);)
                lines.push_back(line);
            if (!lines.empty() && lines.back() == "<end>") {
                lines.pop_back();
                return lines;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // This marks the test as failed but does not stop it, so the caller still gets whatever
        // was read last.
        ADD_FAILURE() << "the helper did not run";
        return lines;
    }
    fs::path folder, helper, record;
};

// The platform takes UTF-8 paths; a path as this system names it.
std::string Utf8(const fs::path& path)
{
    // u8string() yields char8_t characters, which do not convert to std::string by themselves, so
    // they are copied one by one.
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

TEST_F(Win32LaunchTest, StartsTheNamedProgramWithTheWholeCommandLine)
{
    // The helper leaves out its own name, so three arguments are expected: the quoted pair stays
    // one, and the backslash before the quote makes it a plain character, giving a"b.
    ASSERT_TRUE(StartProcess(platform::Platform(), Utf8(helper), "\"" + Utf8(helper) + "\" \"first arg\" a\\\"b /s"));
    EXPECT_EQ(RecordedArguments(), (std::vector<std::string>{"first arg", "a\"b", "/s"}));
}

// A folder outside the machine's ANSI code page: the wide functions reach it.
TEST_F(Win32LaunchTest, PathsOutsideTheAnsiCodePageWork)
{
    const fs::path polish = folder / fs::path(u8"Sterowniki \u0141\u00f3d\u017a") / "rec.exe";
    fs::create_directories(polish.parent_path());
    fs::copy_file(helper, polish);
    ASSERT_TRUE(platform::Platform().FileExists(Utf8(polish)));
    // The copy inherits the same record file, so its argument shows that the program in this
    // folder really ran.
    ASSERT_TRUE(RunCommand(platform::Platform(), Utf8(polish), "\"" + Utf8(polish) + "\" started"));
    EXPECT_EQ(RecordedArguments(), std::vector<std::string>{"started"});
}

TEST_F(Win32LaunchTest, MissingProgramsAndDocumentsFail)
{
    // The folder exists and just the file is missing; both calls report that by returning false.
    EXPECT_FALSE(StartProcess(platform::Platform(), Utf8(folder / "missing.exe"),
                              "\"" + Utf8(folder / "missing.exe") + "\" /s"));
    EXPECT_FALSE(OpenWithShell(platform::Platform(), Utf8(folder / "missing.pdf")));
}

} // namespace

} // namespace velmo

#endif
