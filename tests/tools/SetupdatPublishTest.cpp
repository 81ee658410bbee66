// setupdat publish: the demo disc gets exactly Setup.exe, Setup.dat and autorun.inf and nothing
// else changes; the image read back by another reader holds the same tree under its Joliet names
// and the label; a disc that lacks a file is not published unless forced; a full file system or
// Ctrl+C leaves no partial file and an earlier image intact.
#include "ToolRunner.h"

#include <gtest/gtest.h>

#include <system_error>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

namespace velmo {

namespace fs = std::filesystem;

namespace {

struct TFileState {
    std::string Bytes;
    fs::file_time_type Time;
    bool operator==(const TFileState&) const = default;
};

// Every file below a folder, by its path from there.
std::map<std::string, TFileState> Snapshot(const fs::path& folder)
{
    std::map<std::string, TFileState> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (std::error_code loop; entry.is_regular_file(loop))
            files[fs::relative(entry.path(), folder).generic_string()] = {ReadFile(entry.path().string()),
                                                                          entry.last_write_time()};
    return files;
}

std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The volume label of the Joliet descriptor, the one Windows shows.
std::string JolietLabel(const std::string& image)
{
    const std::string bytes = ReadFile(image);
    for (std::size_t sector = 16; (sector + 1) * 2048 <= bytes.size(); ++sector) {
        const std::string descriptor = bytes.substr(sector * 2048, 2048);
        if (static_cast<unsigned char>(descriptor[0]) == 255)
            break;
        if (descriptor[0] != 2 || descriptor.substr(88, 3) != "%/E")
            continue;
        std::string label;
        for (std::size_t i = 40; i < 72; i += 2)
            label += descriptor[i] == 0 ? descriptor[i + 1] : '?';
        return label.substr(0, label.find_last_not_of(' ') + 1);
    }
    return "(no Joliet descriptor)";
}

class Publish : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::copy(ExamplesDir() / "disc", disc, fs::copy_options::recursive);
        // Any bytes do: publishing copies the program, it does not run it.
        WriteFile(setupExe, "MZ stands in for the Windows installer");
        fs::create_directories(images);
    }

    std::vector<std::string> PublishArgs(const std::vector<std::string>& more = {}) const
    {
        std::vector<std::string> args{"publish", json, disc.string(), "--setup-exe", setupExe};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    TTempFolder folder;
    fs::path disc = folder.Path() / "disc";
    fs::path images = folder.Path() / "images";
    std::string image = (images / "disc.iso").string();
    std::string setupExe = folder / "Setup.exe";
    std::string json = (ExamplesDir() / "demo-disc.json").string();
};

TEST_F(Publish, WritesExactlyTheThreeFilesAndTouchesNothingElse)
{
    const auto before = Snapshot(disc);
    auto built = RunSetupdat({"build", json, folder / "expected.dat"});
    ASSERT_EQ(built.ExitCode, 0) << built.Err;

    auto result = RunSetupdat(PublishArgs({"--iso", image}));

    ASSERT_EQ(result.ExitCode, 0) << result.Out << result.Err;
    auto after = Snapshot(disc);
    for (const auto& [path, state] : before) {
        ASSERT_TRUE(after.count(path)) << path;
        EXPECT_TRUE(after[path] == state) << path << " changed";
        after.erase(path);
    }
    std::vector<std::string> added;
    for (const auto& [path, state] : after)
        added.push_back(path);
    EXPECT_EQ(added, (std::vector<std::string>{"Setup.dat", "Setup.exe", "autorun.inf"}));
    EXPECT_EQ(after["Setup.exe"].Bytes, ReadFile(setupExe));
    EXPECT_EQ(after["Setup.dat"].Bytes, ReadFile(folder / "expected.dat"));
    EXPECT_EQ(after["autorun.inf"].Bytes, "[autorun]\r\n"
                                          "open=Setup.exe\r\n"
                                          "icon=Setup.exe,0\r\n"
                                          "label=ScanPro 1200\r\n"
                                          "action=Open the ScanPro 1200 start menu\r\n");
    EXPECT_EQ(Names(images), std::vector<std::string>{"disc.iso"});
    EXPECT_NE(result.Out.find("The disc is complete"), std::string::npos) << result.Out;
    EXPECT_NE(result.Out.find("Wrote " + image), std::string::npos) << result.Out;
}

TEST_F(Publish, TheImageReadBackHoldsTheSameTreeUnderJolietNamesAndTheLabel)
{
    // A long name with capitals and blanks, which only Joliet keeps as it is.
    WriteFile((disc / "manual" / "Read Me First - Quick Installation Guide.txt").string(), "long name");
    struct TCase {
        std::vector<std::string> Label;
        std::string VolumeId;
        std::string JolietLabel;
    } cases[] = {
        {{}, "VS1200", "VS1200"}, // the product number
        {{"--label", "ScanPro 1200 Driver Disc"}, "ScanPro 1200 Driver Disc", "ScanPro 1200 Dri"},
    };
    for (const auto& c : cases) {
        auto args = PublishArgs({"--iso", image});
        args.insert(args.end(), c.Label.begin(), c.Label.end());
        auto result = RunSetupdat(args);
        ASSERT_EQ(result.ExitCode, 0) << result.Err;

        const fs::path extracted = folder.Path() / "extracted";
        fs::remove_all(extracted);
        // Rock Ridge set aside, were there any: the tree as Windows reads it.
        auto read = RunProgram(
            {"xorriso", "-osirrox", "on", "-read_fs", "norock", "-indev", image, "-extract", "/", extracted.string()});
        ASSERT_EQ(read.ExitCode, 0) << read.Err;
        const auto original = Snapshot(disc);
        const auto copy = Snapshot(extracted);
        ASSERT_EQ(copy.size(), original.size());
        for (const auto& [path, state] : original) {
            ASSERT_TRUE(copy.count(path)) << path << " is not in the image under its own name";
            EXPECT_EQ(copy.at(path).Bytes, state.Bytes) << path;
        }

        auto info = RunProgram({"xorriso", "-indev", image, "-pvd_info"});
        EXPECT_NE(info.Out.find("Volume Id    : " + c.VolumeId + "\n"), std::string::npos) << info.Out;
        EXPECT_EQ(JolietLabel(image), c.JolietLabel);
    }
}

// The paths of an image's tree, as its Joliet names give them ("/sub/file").
std::vector<std::string> ImageTree(const std::string& image)
{
    auto found = RunProgram({"xorriso", "-osirrox", "on", "-read_fs", "norock", "-indev", image, "-find", "/"});
    std::vector<std::string> paths;
    std::istringstream lines(found.Out);
    for (std::string line; std::getline(lines, line);)
        if (line.size() > 2)
            paths.push_back(line.substr(1, line.size() - 2));
    return paths;
}

// The folder's own files and folders ("/" and "/sub/file"), links not followed, sorted.
std::vector<std::string> OwnEntries(const fs::path& folder)
{
    std::vector<std::string> paths{"/"};
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_symlink() && (entry.is_regular_file() || entry.is_directory()))
            paths.push_back("/" + fs::relative(entry.path(), folder).generic_string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

bool InImage(const std::vector<std::string>& tree, const std::string& path)
{
    return std::find(tree.begin(), tree.end(), path) != tree.end();
}

// A disc holds the folder's own files only. What would leak an outside file, loop, wait for ever or
// silently go missing is a finding that stops publishing; forced, it stays out of the image.
TEST_F(Publish, HostileEntriesStopItAndForcedStayOutOfTheImage)
{
    const fs::path outside = folder.Path() / "secret.txt";
    WriteFile(outside.string(), "outside the disc");
    struct TCase {
        const char* Name;
        std::function<void(const fs::path& disc)> Make;
        const char* DiscPath; // the finding's entry, and what the image must lack
        const char* Finding;
    } cases[] = {
        {"link out", [&](const fs::path& d) { fs::create_symlink(outside, d / "Driver" / "shadow-link"); },
         "\\Driver\\shadow-link", "a symbolic link to "},
        {"link to the folder itself", [](const fs::path& d) { fs::create_symlink(".", d / "self"); }, "\\self",
         "leads back into \\, a folder that holds it: a loop"},
        {"link to the folder above", [](const fs::path& d) { fs::create_symlink("..", d / "Driver" / "up"); },
         "\\Driver\\up", "leads back into \\, a folder that holds it: a loop"},
        {"link to nothing", [](const fs::path& d) { fs::create_symlink("gone.exe", d / "dangling.exe"); },
         "\\dangling.exe", "a symbolic link to gone.exe, which does not exist"},
        {"FIFO", [](const fs::path& d) { mkfifo((d / "manual" / "pipe").c_str(), 0600); }, "\\manual\\pipe",
         "a FIFO: a disc holds files and folders only"},
        {"leftover temporary file",
         [](const fs::path& d) { WriteFile((d / "Setup.dat.~0123456789abcdef.tmp").string(), "part"); },
         "\\Setup.dat.~0123456789abcdef.tmp", "a temporary file that an interrupted write left behind"},
        {"leftover temporary file of an earlier version",
         [](const fs::path& d) { WriteFile((d / "Setup.dat.12345678.tmp").string(), "part"); },
         "\\Setup.dat.12345678.tmp", "a temporary file that an interrupted write left behind"},
        {"links that point at each other",
         [](const fs::path& d) {
             fs::create_symlink("loop-b", d / "loop-a");
             fs::create_symlink("loop-a", d / "loop-b");
         },
         "\\loop-a", "a symbolic link to loop-b whose links lead round in a loop"},
    };
    for (const auto& c : cases) {
        fs::remove_all(disc);
        fs::remove_all(images);
        fs::create_directories(images);
        fs::copy(ExamplesDir() / "disc", disc, fs::copy_options::recursive);
        c.Make(disc);
        const auto before = Snapshot(disc);

        auto stopped = RunSetupdat(PublishArgs({"--iso", image}));

        EXPECT_EQ(stopped.ExitCode, 1) << c.Name << ": " << stopped.Err;
        EXPECT_NE(stopped.Out.find(std::string(c.DiscPath) + ": " + c.Finding), std::string::npos)
            << c.Name << ": " << stopped.Out;
        EXPECT_TRUE(Snapshot(disc) == before) << c.Name;
        EXPECT_TRUE(Names(images).empty()) << c.Name;

        auto forced = RunSetupdat(PublishArgs({"--iso", image, "--force"}));

        ASSERT_EQ(forced.ExitCode, 0) << c.Name << ": " << forced.Err;
        EXPECT_NE(forced.Err.find(std::string("warning: left out of the image: ") + c.DiscPath), std::string::npos)
            << c.Name << ": " << forced.Err;
        // The folder's own entries, each once, and nothing from outside it.
        auto tree = ImageTree(image);
        std::sort(tree.begin(), tree.end());
        auto own = OwnEntries(disc);
        own.erase(std::remove(own.begin(), own.end(), "/manual/pipe"), own.end());
        for (const char* leftOut :
             {"/Setup.dat.~0123456789abcdef.tmp", "/Setup.dat.12345678.tmp", "/loop-a", "/loop-b"})
            own.erase(std::remove(own.begin(), own.end(), leftOut), own.end());
        EXPECT_EQ(tree, own) << c.Name;
        EXPECT_EQ(ReadFile(image).find("outside the disc"), std::string::npos) << c.Name;
    }
}

// A link that stays in the folder is followed: Windows reads no links.
TEST_F(Publish, ALinkInsideTheFolderBringsItsFile)
{
    fs::create_symlink("manual", disc / "docs");
    auto result = RunSetupdat(PublishArgs({"--iso", image}));
    ASSERT_EQ(result.ExitCode, 0) << result.Out << result.Err;
    EXPECT_TRUE(InImage(ImageTree(image), "/docs/VS1200_uk.pdf"));
}

// What this user cannot read would go missing from the image: a finding, left out when forced.
// As root, the tool runs as the user "nobody" for this.
TEST_F(Publish, UnreadableEntriesAreFindings)
{
    WriteFile((disc / "closed.txt").string(), "no one may read this");
    fs::create_directories(disc / "closed");
    WriteFile((disc / "closed" / "inside.txt").string(), "nor this");
    fs::permissions(disc / "closed.txt", fs::perms::none);
    fs::permissions(disc / "closed", fs::perms::none);
    for (const auto& path : {folder.Path(), disc, images, disc / "manual"})
        fs::permissions(path, fs::perms::all);
    fs::permissions(setupExe, fs::perms::all);
    std::vector<std::string> command;
    if (geteuid() == 0)
        command = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    command.push_back(SETUPDAT_PATH);
    auto args = PublishArgs({"--iso", image});
    command.insert(command.end(), args.begin(), args.end());

    auto stopped = RunProgram(command);
    command.push_back("--force");
    auto forced = RunProgram(command);
    fs::permissions(disc / "closed", fs::perms::owner_all);

    EXPECT_EQ(stopped.ExitCode, 1) << stopped.Out << stopped.Err;
    EXPECT_NE(stopped.Out.find("\\closed.txt: cannot be read: Permission denied"), std::string::npos) << stopped.Out;
    EXPECT_NE(stopped.Out.find("\\closed: cannot be read: Permission denied"), std::string::npos) << stopped.Out;
    EXPECT_EQ(forced.ExitCode, 0) << forced.Err;
    const auto tree = ImageTree(image);
    EXPECT_FALSE(InImage(tree, "/closed.txt"));
    EXPECT_FALSE(InImage(tree, "/closed"));
}

// Start commands name files by their whole names: the Joliet tree must hold them whole, and the
// check names what it cannot hold or would make equal.
TEST_F(Publish, NamesTheDiscCannotHoldAreFindingsAndLongOnesStayWhole)
{
    const std::string longest = std::string(99, 'L') + ".exe"; // 103 characters
    WriteFile((disc / "Driver" / longest).string(), "long");
    auto whole = RunSetupdat(PublishArgs({"--iso", image}));
    ASSERT_EQ(whole.ExitCode, 0) << whole.Out << whole.Err;
    EXPECT_TRUE(InImage(ImageTree(image), "/Driver/" + longest));

    WriteFile((disc / "Driver" / (std::string(101, 'L') + ".exe")).string(), "too long");
    WriteFile((disc / "manual" / "vs1200_UK.PDF").string(), "same name on Windows");
    WriteFile((disc / "manual" / "a?b.txt").string(), "changed name");
    auto stopped = RunSetupdat(PublishArgs({"--iso", image}));
    EXPECT_EQ(stopped.ExitCode, 1);
    EXPECT_NE(stopped.Out.find(std::string(101, 'L') + ".exe: a name of 105 characters: the disc holds at most 103"),
              std::string::npos)
        << stopped.Out;
    EXPECT_NE(stopped.Out.find("\\manual\\vs1200_UK.PDF: has the same name on the disc as \"VS1200_uk.pdf\""),
              std::string::npos)
        << stopped.Out;
    EXPECT_NE(stopped.Out.find("\\manual\\a?b.txt: a name the disc cannot hold as it is: it would become \"a_b.txt\""),
              std::string::npos)
        << stopped.Out;
}

// Names Windows cannot open from a disc: devices' names, with any extension and in any case, names
// that end in a dot or a space, and paths longer than 259 characters with the drive (one finding
// for the first entry too deep, not one for each below it).
TEST_F(Publish, NamesWindowsCannotOpenAreFindings)
{
    const std::pair<std::string, std::string> names[] = {
        {"CON", "the name of a device (CON) on Windows"},
        {"PRN", "the name of a device (PRN) on Windows"},
        {"NUL.txt", "the name of a device (NUL) on Windows"},
        {"aux.TXT", "the name of a device (AUX) on Windows"},
        {"COM1", "the name of a device (COM1) on Windows"},
        {"LPT9.dat", "the name of a device (LPT9) on Windows"},
        {"ends-in-a-dot.", "a name that ends in a dot or a space"},
        {"ends-in-a-space ", "a name that ends in a dot or a space"},
        {"a<b>.txt", "a name with \" < > or |, which Windows does not allow in names"},
        {"pipe|name", "a name with \" < > or |"},
        {"say \"hi\".txt", "a name with \" < > or |"},
    };
    fs::create_directories(disc / "odd");
    for (const auto& [name, finding] : names)
        WriteFile((disc / "odd" / name).string(), "x");
    for (const char* fine : {"COM0", "console.txt", "CONFIG.SYS", "LPT10", "nul-modem.txt"})
        WriteFile((disc / "odd" / fine).string(), "x");
    fs::path deep = disc / "deep";
    for (int level = 0; level < 12; ++level)
        deep /= std::string(20, 'f'); // 12 x 21 characters below "D:\deep"
    fs::create_directories(deep);
    WriteFile((deep / "x.txt").string(), "deep");
    WriteFile((deep / "y.txt").string(), "deep");

    auto stopped = RunSetupdat(PublishArgs({"--iso", image}));

    EXPECT_EQ(stopped.ExitCode, 1) << stopped.Err;
    for (const auto& [name, finding] : names)
        EXPECT_NE(stopped.Out.find(std::string("\\odd\\").append(name).append(": ").append(finding)), std::string::npos)
            << name << stopped.Out;
    for (const char* fine : {"COM0", "console.txt", "CONFIG.SYS", "LPT10", "nul-modem.txt"})
        EXPECT_EQ(stopped.Out.find(std::string("\\odd\\") + fine + ":"), std::string::npos) << fine << stopped.Out;
    EXPECT_NE(stopped.Out.find("\\x.txt: a path of 265 characters with the drive: Windows opens at most 259"),
              std::string::npos)
        << stopped.Out;
    EXPECT_NE(stopped.Out.find("\\y.txt: a path of 265 characters"), std::string::npos) << stopped.Out;
}

// A file of 4 GiB or more goes on a disc image but not on a FAT32 stick: a warning, which does not
// stop publishing; a byte less is no warning.
TEST_F(Publish, AFileOfFourGibibytesIsAWarningForSticks)
{
    for (const auto& [size, warned] :
         {std::pair{(std::uintmax_t{4} << 30) - 1, false}, std::pair{std::uintmax_t{4} << 30, true}}) {
        WriteFile((disc / "backup.vhd").string(), "");
        fs::resize_file(disc / "backup.vhd", size); // sparse: no disk space taken
        auto result = RunSetupdat(PublishArgs());
        const std::string warning = "warning: \\backup.vhd: a file of 4 GiB or more: the disc image holds it, a FAT32 "
                                    "USB stick does not (an exFAT or NTFS one does)\n";
        EXPECT_EQ(result.Out.find(warning) != std::string::npos, warned) << size << result.Out;
        EXPECT_EQ(result.ExitCode, 0) << result.Out << result.Err;
    }
}

// A folder or a symbolic link where a disc file goes stops publishing before any file is replaced,
// even when forced: nothing is written through a link, inside the folder or outside it.
TEST_F(Publish, ATargetThatIsNoFileStopsItBeforeAnythingIsReplaced)
{
    const fs::path outside = folder.Path() / "outside.txt";
    const struct {
        const char* Target;
        std::function<void()> Make;
        const char* Told;
    } cases[] = {
        {"Setup.exe", [&] { fs::create_directories(disc / "Setup.exe"); }, "Setup.exe: it is a folder"},
        {"Setup.dat", [&] { fs::create_symlink(outside, disc / "Setup.dat"); }, "Setup.dat: it is a symbolic link"},
        {"autorun.inf", [&] { fs::create_symlink(outside, disc / "autorun.inf"); },
         "autorun.inf: it is a symbolic link"},
        {"Setup.exe", [&] { fs::create_symlink("manual/VS1200_uk.pdf", disc / "Setup.exe"); },
         "Setup.exe: it is a symbolic link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Told);
        for (const char* name : {"Setup.dat", "autorun.inf", "Setup.exe"})
            fs::remove_all(disc / name);
        WriteFile(outside.string(), "outside the disc");
        for (const char* name : {"Setup.dat", "autorun.inf", "Setup.exe"})
            if (name != std::string(c.Target))
                WriteFile((disc / name).string(), std::string("earlier ") + name);
        c.Make();
        const auto before = Snapshot(disc);
        const std::string manual = ReadFile((disc / "manual" / "VS1200_uk.pdf").string());

        auto result = RunSetupdat(PublishArgs({"--force"}));

        EXPECT_EQ(result.ExitCode, 2) << result.Out;
        EXPECT_NE(result.Err.find(c.Told), std::string::npos) << result.Err;
        EXPECT_TRUE(Snapshot(disc) == before);
        EXPECT_EQ(ReadFile(outside.string()), "outside the disc");
        EXPECT_EQ(ReadFile((disc / "manual" / "VS1200_uk.pdf").string()), manual);
    }
}

// On a terminal the image's progress shows; a small image counts in kB rather than "0 of 0 MB".
TEST_F(Publish, ASmallImageShowsItsProgressInKilobytes)
{
    std::string command = std::string(SETUPDAT_PATH);
    for (const auto& arg : PublishArgs({"--iso", image}))
        command += " '" + arg + "'";
    auto result = RunProgram({"script", "-qec", command, "/dev/null"});
    ASSERT_EQ(result.ExitCode, 0) << result.Out;
    const std::string size = std::to_string(fs::file_size(image) >> 10);
    EXPECT_NE(result.Out.find("100 % (" + size + " of " + size + " kB)"), std::string::npos) << result.Out;
    EXPECT_EQ(result.Out.find("MB)"), std::string::npos) << result.Out;
}

TEST_F(Publish, TheSourceMayBeTheSetupDataFile)
{
    ASSERT_EQ(RunSetupdat({"build", json, folder / "source.dat"}).ExitCode, 0);

    auto result = RunSetupdat({"publish", folder / "source.dat", disc.string(), "--setup-exe", setupExe});

    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(ReadFile((disc / "Setup.dat").string()), ReadFile(folder / "source.dat"));
}

TEST_F(Publish, ALackingFileStopsItWithTheListUnlessForced)
{
    fs::remove(disc / "Driver" / "WinXP" / "PL" / "Setup.exe");
    fs::remove(disc / "manual" / "VS1200_fr.pdf");
    const auto before = Snapshot(disc);

    auto stopped = RunSetupdat(PublishArgs({"--iso", image}));

    EXPECT_EQ(stopped.ExitCode, 1);
    EXPECT_NE(stopped.Out.find(R"(program \DRIVER\WINXP\PL\SETUP.EXE is missing)"), std::string::npos) << stopped.Out;
    EXPECT_NE(stopped.Out.find(R"(manual \manual\VS1200_fr.pdf is missing)"), std::string::npos) << stopped.Out;
    EXPECT_NE(stopped.Err.find("nothing was written"), std::string::npos) << stopped.Err;
    EXPECT_TRUE(Snapshot(disc) == before);
    EXPECT_TRUE(Names(images).empty());

    auto forced = RunSetupdat(PublishArgs({"--iso", image, "--force"}));

    EXPECT_EQ(forced.ExitCode, 0) << forced.Err;
    EXPECT_TRUE(fs::exists(disc / "Setup.dat"));
    EXPECT_TRUE(fs::exists(image));
}

TEST_F(Publish, BadRequestsEndWithStatusTwoAndWriteNothing)
{
    const auto before = Snapshot(disc);
    const std::vector<std::vector<std::string>> requests = {
        {"publish", json},             // no disc folder
        PublishArgs({"--label"}),      // an option without its value
        PublishArgs({"--speed", "4"}), // no such option
        {"publish", json, (folder.Path() / "nowhere").string(), "--setup-exe", setupExe},
        {"publish", json, disc.string(), "--setup-exe", folder / "missing.exe"},
        {"publish", folder / "missing.json", disc.string(), "--setup-exe", setupExe},
        PublishArgs({"--iso", image, "--label", std::string(33, 'L')}),
        PublishArgs({"--iso", image, "--label", "two\nlines"}),
        PublishArgs({"--iso", (disc / "disc.iso").string()}), // the image inside its own folder
        PublishArgs({"--iso", images.string()}),
        // Not a file: it would be copied for ever.
        {"publish", json, disc.string(), "--setup-exe", "/dev/zero"},
    };
    for (const auto& request : requests) {
        auto result = RunSetupdat(request);
        EXPECT_EQ(result.ExitCode, 2) << request.back() << ": " << result.Out;
        EXPECT_FALSE(result.Err.empty()) << request.back();
        EXPECT_TRUE(Snapshot(disc) == before) << request.back();
        EXPECT_TRUE(Names(images).empty()) << request.back();
    }
}

// A small file system of its own (tmpfs) when this machine allows mounting one; otherwise a limit
// on the size of any file the tool writes, which fails its writes the same way.
class FullDisk : public Publish {
protected:
    void SetUp() override
    {
        Publish::SetUp();
        fs::create_directories(small);
        mounted = RunProgram({"mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", small.string()}).ExitCode == 0;
    }
    void TearDown() override
    {
        if (mounted)
            RunProgram({"umount", small.string()});
    }

    // setupdat under the file-size limit when no small file system could be had.
    TToolResult RunLimited(const std::vector<std::string>& args)
    {
        if (mounted)
            return RunSetupdat(args);
        std::vector<std::string> command{"prlimit", "--fsize=500000", "--", SETUPDAT_PATH};
        command.insert(command.end(), args.begin(), args.end());
        return RunProgram(command);
    }

    fs::path small = folder.Path() / "small";
    bool mounted = false;
};

TEST_F(FullDisk, AnImageThatDoesNotFitLeavesTheEarlierImageAsItWas)
{
    const std::string target = (small / "disc.iso").string();
    WriteFile(target, "an earlier, good image");
    // More than the small file system holds, less than the size limit: the image must not fit.
    WriteFile((disc / "filler.bin").string(), std::string(1200000, 'x'));

    auto result = RunLimited(PublishArgs({"--iso", target, "--force"}));

    EXPECT_EQ(result.ExitCode, 2) << result.Out;
    EXPECT_NE(result.Err.find("Error writing file " + target), std::string::npos) << result.Err;
    EXPECT_EQ(ReadFile(target), "an earlier, good image");
    EXPECT_EQ(Names(small), std::vector<std::string>{"disc.iso"});
}

TEST_F(FullDisk, DiscFilesThatDoNotFitLeaveTheFolderAsItWas)
{
    const fs::path smallDisc = small / "disc";
    fs::create_directories(smallDisc / "manual");
    WriteFile((smallDisc / "Setup.dat").string(), "the earlier setup data file");
    // A program larger than the room left (and than the size limit).
    WriteFile(setupExe, std::string(1100000, 'M'));
    const auto before = Snapshot(smallDisc);

    auto result = RunLimited({"publish", json, smallDisc.string(), "--setup-exe", setupExe, "--force"});

    EXPECT_EQ(result.ExitCode, 2) << result.Out;
    EXPECT_TRUE(Snapshot(smallDisc) == before);
    EXPECT_EQ(Names(smallDisc), (std::vector<std::string>{"Setup.dat", "manual"}));
}

TEST_F(Publish, CtrlCWhileTheImageIsWrittenLeavesTheEarlierImageAndNoPart)
{
    WriteFile(image, "an earlier, good image");
    // A large file, quick to make (sparse) and slow enough to write into an image.
    {
        std::ofstream large(disc / "large.bin", std::ios::binary);
    }
    fs::resize_file(disc / "large.bin", 400u << 20);

    auto args = PublishArgs({"--iso", image, "--force"});
    std::vector<char*> argv{const_cast<char*>(SETUPDAT_PATH)};
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execv(SETUPDAT_PATH, argv.data());
        _exit(127);
    }
    // Interrupt once the image has begun to grow beside its target.
    bool growing = false;
    for (int i = 0; i < 2000 && !growing; ++i) {
        for (const auto& entry : fs::directory_iterator(images))
            growing = growing || (entry.path().filename() != "disc.iso" && entry.file_size() > (1u << 20));
        if (!growing)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(child, SIGINT);
    int status = 0;
    waitpid(child, &status, 0);

    ASSERT_TRUE(growing) << "the image was never seen growing";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 130);
    EXPECT_TRUE(ReadFile(image) == "an earlier, good image") << "the earlier image was replaced";
    EXPECT_EQ(Names(images), std::vector<std::string>{"disc.iso"});
}

// Started with `args`, then stopped with SIGINT (or `act` done) as soon as a file of `folder`
// other than `keep` grows past `size` bytes; the exit status and the seconds from the act to the end.
std::pair<int, double> ActWhileGrowing(const std::vector<std::string>& args, const fs::path& folder,
                                       const std::string& keep, std::uintmax_t size,
                                       const std::function<void(pid_t)>& act)
{
    const pid_t child = StartSetupdat(args);
    bool growing = false;
    for (int i = 0; i < 4000 && !growing; ++i) {
        for (const auto& entry : fs::directory_iterator(folder))
            growing = growing || (entry.path().filename() != keep && entry.is_regular_file() &&
                                  entry.path().extension() == ".tmp" && entry.file_size() > size);
        if (!growing)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(growing) << "nothing was seen growing";
    const auto acted = std::chrono::steady_clock::now();
    act(child);
    const int status = WaitForExit(child);
    return {status, std::chrono::duration<double>(std::chrono::steady_clock::now() - acted).count()};
}

// A file that shrinks while it is read would leave zeros in the image: no image then.
TEST_F(Publish, AFileThatChangesWhileTheImageIsWrittenLeavesNoImage)
{
    WriteFile(image, "an earlier, good image");
    {
        std::ofstream large(disc / "large.bin", std::ios::binary);
    }
    fs::resize_file(disc / "large.bin", 400u << 20);

    const auto [status, seconds] = ActWhileGrowing(PublishArgs({"--iso", image}), images, "disc.iso", 1u << 20,
                                                   [&](pid_t) { fs::resize_file(disc / "large.bin", 1u << 20); });

    EXPECT_EQ(status, 2);
    EXPECT_TRUE(ReadFile(image) == "an earlier, good image") << "the earlier image was replaced";
    EXPECT_EQ(Names(images), std::vector<std::string>{"disc.iso"});
    auto again = RunSetupdat(PublishArgs({"--iso", image}));
    EXPECT_EQ(again.ExitCode, 0) << again.Err;
}

// Ctrl+C while the installer is copied onto the disc ends publishing at once, with nothing written.
TEST_F(Publish, CtrlCWhileSetupExeIsCopiedEndsItAtOnce)
{
    {
        std::ofstream large(setupExe, std::ios::binary);
    }
    fs::resize_file(setupExe, 8ULL << 30); // sparse: quick to make, long to copy
    const auto before = Snapshot(disc);

    const auto [status, seconds] =
        ActWhileGrowing(PublishArgs(), disc, "", 1u << 20, [](pid_t child) { kill(child, SIGINT); });

    EXPECT_EQ(status, 130);
    EXPECT_LT(seconds, 3.0);
    EXPECT_TRUE(Snapshot(disc) == before);
}

} // namespace

} // namespace velmo
