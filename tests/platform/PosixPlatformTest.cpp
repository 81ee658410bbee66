// The POSIX platform for real: disc paths, the user's language, starting programs.
#ifndef _WIN32

#include "menu/Launch.h"
#include "menu/StartCommand.h"
#include "platform/posix/PosixLocale.h"
#include "platform/posix/PosixPaths.h"
#include "project/OperatingSystems.h"

#include "PosixTestFolder.h"

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

namespace velmo {

namespace {

namespace fs = std::filesystem;

// Waits, within a generous bound, for something a started program does.
template <typename Condition>
bool Eventually(Condition condition)
{
    // A thousand rounds of 10 ms give about ten seconds before the wait gives up. A condition that
    // holds at once costs no sleep.
    for (int i = 0; i < 1000; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One more check after the last sleep, so that something that happened during it still counts.
    return condition();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Children of this process that have ended but were not reaped.
int ZombieChildren()
{
    int zombies = 0;
    const std::string parent = std::to_string(getpid());
    for (const auto& entry : fs::directory_iterator("/proc")) {
        // A process can vanish between the listing and this read, and many entries of /proc are no
        // processes. ReadFile gives an empty string for a file it cannot open, and the check below
        // skips it.
        std::string stat = TPosixTestFolder::ReadFile(entry.path() / "stat");
        // The program name stands in parentheses and may itself hold blanks or parentheses, so the
        // fields are counted from the last ")". For "12 (a) Z 7" it is at 5, and the text from 7
        // on is "Z 7": state Z, parent 7.
        std::size_t close = stat.rfind(')');
        if (close == std::string::npos || close + 4 > stat.size())
            continue;
        std::istringstream fields(stat.substr(close + 2));
        std::string state, ppid;
        fields >> state >> ppid;
        if (state == "Z" && ppid == parent)
            ++zombies;
    }
    return zombies;
}

// Runs the real platform on a temporary disc with a small helper as the started program. The
// helper writes its arguments to the file named by VELMO_RECORD_FILE, and the tests read them back
// from there.
class PosixPlatformTest : public testing::Test {
protected:
    PosixPlatformTest()
    {
        record = folder.Root / "args.txt";
        // Set before anything is started, because a child gets its copy of the environment when it
        // is created.
        setenv("VELMO_RECORD_FILE", record.c_str(), 1);
    }
    ~PosixPlatformTest() override { unsetenv("VELMO_RECORD_FILE"); }

    void PlaceHelper(const fs::path& path)
    {
        // copy_file does not create folders and fails if the target exists, so a test places a
        // helper only once per path.
        fs::create_directories(path.parent_path());
        fs::copy_file(VELMO_RECORD_ARGS, path);
        // The copy must be executable for its owner, or starting it would fail for a reason the
        // tests do not mean.
        fs::permissions(path, fs::perms::owner_all);
    }
    // The arguments the helper recorded, once it has written them all.
    std::vector<std::string> RecordedArguments()
    {
        std::vector<std::string> lines;
        bool complete = Eventually([&] {
            // The file is read afresh on each round. While it is missing or empty there are no
            // lines, which counts as not finished yet.
            lines = Lines(TPosixTestFolder::ReadFile(record));
            return !lines.empty() && lines.back() == "<end>";
        });
        EXPECT_TRUE(complete) << "the helper did not run";
        // The end marker shows that the list is complete; it is taken off so that callers compare
        // the arguments alone.
        if (complete)
            lines.pop_back();
        return lines;
    }
    std::string Drive() { return folder.Platform.ProgramDrive(); }

    TPosixTestFolder folder;
    fs::path record;
};

// POSIX has no drive letters, so the folder of the program takes the part of the drive. The other
// tests build disc paths by adding backslash paths to it.
TEST_F(PosixPlatformTest, ProgramDriveIsTheProgramsFolder)
{
    EXPECT_EQ(folder.Platform.ModuleFileName(), (folder.Disc / "Setup").string());
    EXPECT_EQ(Drive(), folder.Disc.string());
}

TEST_F(PosixPlatformTest, MessagesShowDiscPathsWithSlashesAndTheirRealNames)
{
    fs::create_directories(folder.Disc / "Manual");
    std::ofstream(folder.Disc / "Manual" / "X_uk.pdf") << "pdf";
    const std::string drive = Drive();
    // Found names appear as they are spelled on disc: manual\x_UK.pdf becomes Manual/X_uk.pdf.
    EXPECT_EQ(folder.Platform.DisplayPath(drive + "\\manual\\x_UK.pdf"), drive + "/Manual/X_uk.pdf");
    // A whole command line is converted path by path. setup\go.exe does not exist and keeps the
    // spelling it was given, the manual does exist and gets its real name, and the switch /q is
    // left alone.
    EXPECT_EQ(folder.Platform.DisplayPath(drive + "\\setup\\go.exe /q " + drive + "\\manual\\x_uk.pdf"),
              drive + "/setup/go.exe /q " + drive + "/Manual/X_uk.pdf");
    // Inside quotes a path may contain a blank, and the quotes stay in the shown text.
    EXPECT_EQ(folder.Platform.DisplayPath("\"" + drive + "\\my dir\\a.exe\" -x"), "\"" + drive + "/my dir/a.exe\" -x");
    EXPECT_EQ(folder.Platform.DisplayPath("no path here"), "no path here");
}

TEST_F(PosixPlatformTest, TheNewestSystemColumnApplies)
{
    // Linux takes the start commands of the newest Windows of the catalogue.
    EXPECT_EQ(OperatingSystemFromVersion(folder.Platform.Version()), 6);
}

TEST_F(PosixPlatformTest, TheRealProgramIsTheRunningOne)
{
    // Built without a path, the platform finds the running executable by itself, while the
    // fixture's is told its program. The expected name below is that of the test binary, so
    // renaming the binary breaks this test.
    platform::posix::TPosixPlatform real;
    EXPECT_EQ(fs::path(real.ModuleFileName()).filename(), "test_platform");
    EXPECT_TRUE(real.FileExists(real.ModuleFileName()));
}

TEST_F(PosixPlatformTest, SetupDataFileIsFoundWhateverItsCase)
{
    // With no data file on the disc the default spelling is returned, so a caller still has a path
    // to name or to create.
    EXPECT_EQ(folder.Platform.SetupDataFilePath(), (folder.Disc / "Setup.DAT").string());
    TPosixTestFolder::WriteFile(folder.Disc / "Setup.dat", "x");
    EXPECT_EQ(folder.Platform.SetupDataFilePath(), (folder.Disc / "Setup.dat").string());
    // Both spellings exist from here on, and the exact one wins over the Setup.dat found a moment
    // ago.
    TPosixTestFolder::WriteFile(folder.Disc / "Setup.DAT", "x");
    EXPECT_EQ(folder.Platform.SetupDataFilePath(), (folder.Disc / "Setup.DAT").string());
}

TEST_F(PosixPlatformTest, DiscPathsMatchNamesWhateverTheirCase)
{
    TPosixTestFolder::WriteFile(folder.Disc / "Setup" / "SETUP.EXE", "x");
    TPosixTestFolder::WriteFile(folder.Disc / "Manual" / "1_uk.pdf", "x");
    const std::string drive = Drive();
    EXPECT_TRUE(folder.Platform.FileExists(drive + "\\setup\\setup.exe"));
    EXPECT_TRUE(folder.Platform.FileExists(drive + "\\SETUP\\Setup.Exe"));
    EXPECT_TRUE(folder.Platform.FileExists(drive + "\\manual\\1_UK.PDF"));
    // ".." at the top of the disc leads nowhere and "." is dropped, so this is the same file as
    // Manual\1_uk.pdf.
    EXPECT_TRUE(folder.Platform.FileExists(drive + "\\..\\..\\Manual\\.\\1_uk.pdf"));
    // Setup is a folder here, and a folder is no file even though its name matches.
    EXPECT_FALSE(folder.Platform.FileExists(drive + "\\setup"));
    EXPECT_FALSE(folder.Platform.FileExists(drive + "\\setup\\setup.ex"));
    EXPECT_FALSE(folder.Platform.FileExists(drive + "\\missing\\setup.exe"));
    EXPECT_FALSE(folder.Platform.FileExists(""));
}

// Where a folder holds names that differ only in letter case: an exact match wins, else the first
// in byte order.
TEST_F(PosixPlatformTest, AnExactNameWinsElseTheFirstInByteOrder)
{
    for (const char* name : {"setup.exe", "SETUP.EXE", "Setup.Exe"})
        TPosixTestFolder::WriteFile(folder.Disc / name, name);
    // "Setup.exe" has no exact match, as "Setup.Exe" differs in one letter. Capitals come before
    // small letters in byte order, so SETUP.EXE is the first of the three.
    const std::pair<const char*, const char*> cases[] = {
        {"setup.exe", "setup.exe"}, {"SETUP.EXE", "SETUP.EXE"}, {"Setup.Exe", "Setup.Exe"},
        {"sEtUp.ExE", "SETUP.EXE"}, {"Setup.exe", "SETUP.EXE"},
    };
    for (const auto& [asked, found] : cases) {
        EXPECT_EQ(platform::posix::FindNameIgnoringCase(folder.Disc.string(), asked), found) << asked;
        EXPECT_EQ(platform::posix::ResolveDiscPath(Drive(), Drive() + "\\" + asked), (folder.Disc / found).string())
            << asked;
    }
}

TEST(ResolveDiscPathTest, StaysBelowTheDrive)
{
    // The folder does not exist, so no name can be looked up and the results show the handling of
    // the text alone: names that are not found keep the spelling they were given.
    const std::string drive = "/nonexistent-disc";
    // Climbing stops at the drive, so \..\..\etc\passwd ends up below it, while \a\.\b\..\c
    // becomes /a/c. A path that only begins with the same letters, like the drive followed by "x",
    // is not on the drive and just gets its slashes turned.
    const std::pair<std::string, std::string> cases[] = {
        {drive + "\\setup\\setup.exe", drive + "/setup/setup.exe"},
        {drive + "\\..\\..\\etc\\passwd", drive + "/etc/passwd"},
        {drive + "\\a\\.\\b\\..\\c", drive + "/a/c"},
        {drive + "\\\\a", drive + "/a"},
        {drive, drive},
        {drive + "x\\y", drive + "x/y"},
        {"relative\\name", "relative/name"},
    };
    for (const auto& [path, resolved] : cases)
        EXPECT_EQ(platform::posix::ResolveDiscPath(drive, path), resolved) << path;
}

TEST(LangIdFromLocaleTest, MapsTheLocaleToAWindowsLanguage)
{
    struct TCase {
        const char* LcAll;
        const char* LcMessages;
        const char* Lang;
        std::uint16_t Id;
    };
    // The language part decides, whatever its case; encoding and modifier are ignored, and de_CH
    // gives the same number as de_DE. Unset, empty, C, POSIX and languages without a number of
    // their own, such as ru, fall back to 0x0409. The first variable that is not empty settles it:
    // in the last case "C" gives 0x0409 although LANG is German.
    const TCase cases[] = {
        {nullptr, nullptr, nullptr, 0x0409},
        {"", "", "", 0x0409},
        {nullptr, nullptr, "C", 0x0409},
        {nullptr, nullptr, "POSIX", 0x0409},
        {nullptr, nullptr, "C.UTF-8", 0x0409},
        {nullptr, nullptr, "en_GB.UTF-8", 0x0409},
        {nullptr, nullptr, "ru_RU.UTF-8", 0x0409},
        {nullptr, nullptr, "de_CH.UTF-8", 0x0407},
        {nullptr, nullptr, "fr_FR", 0x040C},
        {nullptr, nullptr, "it", 0x0410},
        {nullptr, nullptr, "es_MX.UTF-8", 0x040A},
        {nullptr, nullptr, "nl_BE@euro", 0x0413},
        {nullptr, nullptr, "pl_PL.ISO-8859-2", 0x0415},
        {nullptr, nullptr, "pt_BR.UTF-8", 0x0416},
        {nullptr, nullptr, "da_DK.UTF-8", 0x0406},
        {nullptr, nullptr, "sv_SE.UTF-8", 0x041D},
        {nullptr, nullptr, "nb_NO.UTF-8", 0x0414},
        {nullptr, nullptr, "no_NO", 0x0414},
        {nullptr, nullptr, "nn_NO.UTF-8", 0x0814},
        {nullptr, nullptr, "fi_FI.UTF-8", 0x040B},
        {nullptr, nullptr, "DE_de", 0x0407},
        // LC_ALL overrides LC_MESSAGES, which overrides LANG.
        {"fr_FR.UTF-8", "de_DE.UTF-8", "it_IT.UTF-8", 0x040C},
        {"", "de_DE.UTF-8", "it_IT.UTF-8", 0x0407},
        {nullptr, "C", "de_DE.UTF-8", 0x0409},
    };
    // A null pointer must not be streamed as text, so the message shows "-" for a variable that is
    // not set.
    for (const TCase& c : cases)
        EXPECT_EQ(platform::posix::LangIdFromLocale(c.LcAll, c.LcMessages, c.Lang), c.Id)
            << (c.LcAll ? c.LcAll : "-") << " " << (c.LcMessages ? c.LcMessages : "-") << " "
            << (c.Lang ? c.Lang : "-");
}

TEST_F(PosixPlatformTest, StartsADiscProgramWithWindowsArguments)
{
    PlaceHelper(folder.Disc / "Disc Tools" / "RecordArgs");
    TPosixTestFolder::WriteFile(folder.Disc / "Manual" / "X_UK.pdf", "x");
    const std::string drive = Drive();
    // The program is asked for in the wrong case, and the command line repeats it as its first
    // word, which is not handed on as an argument. The rest is split by the Windows rules: quotes
    // group "first arg", and a\"b gives a"b. The path of the manual arrives with its real name,
    // while /s is not taken for a path.
    ASSERT_TRUE(folder.Platform.StartProcess(drive + "\\disc tools\\recordargs",
                                             "\"" + drive + "\\disc tools\\recordargs\" \"first arg\" a\\\"b /s " +
                                                 drive + "\\manual\\x_uk.pdf"));
    EXPECT_EQ(RecordedArguments(),
              (std::vector<std::string>{"first arg", "a\"b", "/s", (folder.Disc / "Manual" / "X_UK.pdf").string()}));
}

TEST_F(PosixPlatformTest, StartedProgramsAreNotLeftAsZombies)
{
    PlaceHelper(folder.Disc / "tools" / "recordargs");
    ASSERT_TRUE(
        folder.Platform.StartProcess(Drive() + "\\TOOLS\\RecordArgs", "\"" + Drive() + "\\TOOLS\\RecordArgs\""));
    // Only the wait matters here. Before the helper has run there is no ended child to count, and
    // the check below would pass without proving anything.
    RecordedArguments();
    // The helper may still be ending after it wrote its last line, so the count is polled until it
    // reaches zero.
    EXPECT_TRUE(Eventually([] { return ZombieChildren() == 0; }));
}

// As a menu click reads a start command: unquoted, with blanks, beside a planted shorter program.
TEST_F(PosixPlatformTest, AProgramPathWithBlanksRunsThatProgramNotAPlantedOne)
{
    PlaceHelper(folder.Disc / "Disc Tools" / "Record Args");
    PlaceHelper(folder.Disc / "Disc"); // what the first word alone would start
    const std::string drive = Drive();
    // The predicate tells the splitter which beginnings of the line are files on the disc. Both
    // \disc and \disc tools\record args are, and the longer one must be chosen.
    const TStartCommand command =
        SplitStartCommand(R"(\disc tools\record args /x "y z")",
                          [&](const std::string& path) { return folder.Platform.FileExists(drive + path); });
    ASSERT_TRUE(RunCommand(folder.Platform, drive + command.Program, StartCommandLine(drive, command)));
    // Both programs are copies of one helper, so only the arguments tell which one ran: the
    // planted one would also have received the remaining words of the path.
    EXPECT_EQ(RecordedArguments(), (std::vector<std::string>{"/x", "y z"}));
}

TEST_F(PosixPlatformTest, MissingProgramsAreNotStarted)
{
    // A missing program, an empty name and a folder are all reported as false to the caller, not
    // only as a failure inside the child.
    EXPECT_FALSE(
        folder.Platform.StartProcess(Drive() + "\\missing\\setup.exe", "\"" + Drive() + "\\missing\\setup.exe\" /s"));
    EXPECT_FALSE(folder.Platform.StartProcess("", ""));
    EXPECT_FALSE(folder.Platform.StartProcess(Drive(), Drive())); // a folder
}

// Points PATH at an empty folder of the test, so that an xdg-open installed on the machine is
// neither found nor run. A test that needs one places the helper there under that name.
class OpenWithShellTest : public PosixPlatformTest {
protected:
    OpenWithShellTest()
    {
        // Copied into a string before PATH changes, as the pointer from getenv may not outlive the
        // setenv below.
        if (const char* path = std::getenv("PATH"))
            oldPath = path;
        setenv("PATH", (folder.Root / "bin").c_str(), 1);
        fs::create_directories(folder.Root / "bin");
    }
    ~OpenWithShellTest() override { setenv("PATH", oldPath.c_str(), 1); }
    std::string oldPath;
};

TEST_F(OpenWithShellTest, HandsTheTargetToXdgOpen)
{
    PlaceHelper(folder.Root / "bin" / "xdg-open");
    // The blank, ";", "$(x)" and "&" would each mean something to a shell. The address must arrive
    // as one unchanged argument, so no shell may stand between the platform and xdg-open.
    const std::string address = "http://www.velmo.com/customercare/default.htm?artnr=A 1;$(x)&installer=1";
    ASSERT_TRUE(folder.Platform.OpenWithShell(address));
    EXPECT_EQ(RecordedArguments(), std::vector<std::string>{address});
}

TEST_F(OpenWithShellTest, FailsWithoutXdgOpen)
{
    EXPECT_FALSE(folder.Platform.OpenWithShell("http://www.velmo.com/products"));
}

} // namespace

} // namespace velmo

#endif
