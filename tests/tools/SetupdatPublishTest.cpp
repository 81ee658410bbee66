// setupdat publish: the demo disc gets exactly Setup.exe, Setup.dat and autorun.inf and nothing
// else changes; the image read back by another reader holds the same tree under its Joliet names
// and the label; a disc that lacks a file is not published unless forced; a full file system or
// Ctrl+C leaves no partial file and an earlier image intact.
#include "ToolRunner.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

namespace fs = std::filesystem;

namespace {

struct TFileState {
    std::string bytes;
    fs::file_time_type time;
    bool operator==(const TFileState&) const = default;
};

// Every file below a folder, by its path from there.
std::map<std::string, TFileState> Snapshot(const fs::path& folder)
{
    std::map<std::string, TFileState> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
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
    ASSERT_EQ(built.exitCode, 0) << built.err;

    auto result = RunSetupdat(PublishArgs({"--iso", image}));

    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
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
    EXPECT_EQ(after["Setup.exe"].bytes, ReadFile(setupExe));
    EXPECT_EQ(after["Setup.dat"].bytes, ReadFile(folder / "expected.dat"));
    EXPECT_EQ(after["autorun.inf"].bytes, "[autorun]\r\n"
                                          "open=Setup.exe\r\n"
                                          "icon=Setup.exe,0\r\n"
                                          "label=ScanPro 1200\r\n"
                                          "action=Open the ScanPro 1200 start menu\r\n");
    EXPECT_EQ(Names(images), std::vector<std::string>{"disc.iso"});
    EXPECT_NE(result.out.find("The disc is complete"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Wrote " + image), std::string::npos) << result.out;
}

TEST_F(Publish, TheImageReadBackHoldsTheSameTreeUnderJolietNamesAndTheLabel)
{
    // A long name with capitals and blanks, which only Joliet keeps as it is.
    WriteFile((disc / "manual" / "Read Me First - Quick Installation Guide.txt").string(), "long name");
    struct TCase {
        std::vector<std::string> label;
        std::string volumeId;
        std::string jolietLabel;
    } cases[] = {
        {{}, "VS1200", "VS1200"}, // the product number
        {{"--label", "ScanPro 1200 Driver Disc"}, "ScanPro 1200 Driver Disc", "ScanPro 1200 Dri"},
    };
    for (const auto& c : cases) {
        auto args = PublishArgs({"--iso", image});
        args.insert(args.end(), c.label.begin(), c.label.end());
        auto result = RunSetupdat(args);
        ASSERT_EQ(result.exitCode, 0) << result.err;

        const fs::path extracted = folder.Path() / "extracted";
        fs::remove_all(extracted);
        // Rock Ridge set aside: the tree as Windows reads it.
        auto read = RunProgram(
            {"xorriso", "-osirrox", "on", "-read_fs", "norock", "-indev", image, "-extract", "/", extracted.string()});
        ASSERT_EQ(read.exitCode, 0) << read.err;
        const auto original = Snapshot(disc);
        const auto copy = Snapshot(extracted);
        ASSERT_EQ(copy.size(), original.size());
        for (const auto& [path, state] : original) {
            ASSERT_TRUE(copy.count(path)) << path << " is not in the image under its own name";
            EXPECT_EQ(copy.at(path).bytes, state.bytes) << path;
        }

        auto info = RunProgram({"xorriso", "-indev", image, "-pvd_info"});
        EXPECT_NE(info.out.find("Volume Id    : " + c.volumeId + "\n"), std::string::npos) << info.out;
        EXPECT_EQ(JolietLabel(image), c.jolietLabel);
    }
}

TEST_F(Publish, TheSourceMayBeTheSetupDataFile)
{
    ASSERT_EQ(RunSetupdat({"build", json, folder / "source.dat"}).exitCode, 0);

    auto result = RunSetupdat({"publish", folder / "source.dat", disc.string(), "--setup-exe", setupExe});

    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadFile((disc / "Setup.dat").string()), ReadFile(folder / "source.dat"));
}

TEST_F(Publish, ALackingFileStopsItWithTheListUnlessForced)
{
    fs::remove(disc / "Driver" / "WinXP" / "PL" / "Setup.exe");
    fs::remove(disc / "manual" / "VS1200_fr.pdf");
    const auto before = Snapshot(disc);

    auto stopped = RunSetupdat(PublishArgs({"--iso", image}));

    EXPECT_EQ(stopped.exitCode, 1);
    EXPECT_NE(stopped.out.find(R"(program \driver\winxp\pl\setup.exe is missing)"), std::string::npos) << stopped.out;
    EXPECT_NE(stopped.out.find(R"(manual \manual\VS1200_fr.pdf is missing)"), std::string::npos) << stopped.out;
    EXPECT_NE(stopped.err.find("nothing was written"), std::string::npos) << stopped.err;
    EXPECT_TRUE(Snapshot(disc) == before);
    EXPECT_TRUE(Names(images).empty());

    auto forced = RunSetupdat(PublishArgs({"--iso", image, "--force"}));

    EXPECT_EQ(forced.exitCode, 0) << forced.err;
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
    };
    for (const auto& request : requests) {
        auto result = RunSetupdat(request);
        EXPECT_EQ(result.exitCode, 2) << request.back() << ": " << result.out;
        EXPECT_FALSE(result.err.empty()) << request.back();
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
        mounted = RunProgram({"mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", small.string()}).exitCode == 0;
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

    EXPECT_EQ(result.exitCode, 2) << result.out;
    EXPECT_NE(result.err.find("Error writing file " + target), std::string::npos) << result.err;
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

    EXPECT_EQ(result.exitCode, 2) << result.out;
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
    EXPECT_EQ(ReadFile(image), "an earlier, good image");
    EXPECT_EQ(Names(images), std::vector<std::string>{"disc.iso"});
}

} // namespace
