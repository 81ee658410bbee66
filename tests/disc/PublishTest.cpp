// Publishing as the designer drives it: the image's progress, stopping it half way, and where the
// Windows installer is found.
#include "disc/Publish.h"
#include "disc/IsoImage.h"
#include "disc/SetupExe.h"
#include "platform/FileOps.h"
#include "project/Globals.h"
#include "project/ProjectDefaults.h"
#include "support/PublishFixture.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace velmo {

namespace fs = std::filesystem;

namespace {

class PublishLibrary : public TPublishFixture {};

TEST_F(PublishLibrary, ReportsTheImagesProgressUpToItsSize)
{
    std::uint64_t last = 0;
    std::uint64_t size = 0;
    int calls = 0;
    TPublishEvents events;
    events.ImageProgress = [&](std::uint64_t written, std::uint64_t total) {
        EXPECT_GE(written, last);
        last = written;
        size = total;
        ++calls;
    };

    const TPublishResult result = PublishDisc(project, Request(), events);

    EXPECT_TRUE(result.Published);
    EXPECT_EQ(result.Files.back(), image.string());
    EXPECT_GT(calls, 2);
    EXPECT_EQ(last, size);
    EXPECT_EQ(fs::file_size(image), size);
}

TEST_F(PublishLibrary, StoppedHalfWayItKeepsTheEarlierImageAndLeavesNoPart)
{
    WriteTestFile(image, "earlier image");
    TPublishEvents events;
    bool half = false;
    events.ImageProgress = [&](std::uint64_t written, std::uint64_t total) { half = written * 2 >= total; };
    events.KeepGoing = [&] { return !half; };

    EXPECT_THROW(PublishDisc(project, Request(), events), EPublishCancelled);

    EXPECT_TRUE(half);
    EXPECT_EQ(ReadTestFile(image), "earlier image");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3); // disc, Setup.exe, image
}

// SOURCE_DATE_EPOCH dates the image, as reproducible builds ask: the same folder gives the same
// bytes at any hour; a value that is no time is an error, not an image dated wrongly.
TEST_F(PublishLibrary, TheSameFolderAtAFixedTimeGivesTheSameImage)
{
    struct TEpoch {
        TEpoch(const char* value) { setenv("SOURCE_DATE_EPOCH", value, 1); }
        ~TEpoch() { unsetenv("SOURCE_DATE_EPOCH"); }
    };
    const TDiscTree tree = WalkDiscFolder(disc.string());
    const fs::path second = folder / "second.iso";
    {
        TEpoch epoch("1700000000");
        WriteIsoImage(tree, image.string(), "SAME");
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        WriteIsoImage(tree, second.string(), "SAME");
    }
    const std::string bytes = ReadTestFile(image);
    EXPECT_TRUE(bytes == ReadTestFile(second)) << "two images of one folder differ";
    // Made and changed 2023-11-14 22:13:20 UTC, in both descriptors.
    for (std::size_t descriptor : {16, 17})
        EXPECT_EQ(bytes.substr(descriptor * 2048 + 813, 34),
                  std::string("2023111422132000\0", 17) + std::string("2023111422132000\0", 17));
    TEpoch wrong("yesterday");
    try {
        WriteIsoImage(tree, second.string(), "SAME");
        FAIL() << "an image dated by \"yesterday\"";
    } catch (const EPublishError& error) {
        EXPECT_STREQ(error.what(), "SOURCE_DATE_EPOCH must be a number of seconds since 1970, not \"yesterday\"");
    }
}

// The disk fills up half way through the image: the error names the file and the disk's words, the
// earlier image stays, and no part of the new one is left beside it.
TEST_F(PublishLibrary, AFullDiskLeavesTheEarlierImageAndNoPart)
{
    WriteTestFile(image, "earlier image");
    const TDiscTree tree = WalkDiscFolder(disc.string());
    platform::fileops::InjectFault(platform::fileops::TFaultyCall::Write, ENOSPC, 1, 2);
    try {
        WriteIsoImage(tree, image.string(), "FULL");
        ADD_FAILURE() << "an image written to a full disk";
    } catch (const EPublishError& error) {
        EXPECT_EQ(std::string(error.what()), "Error writing file " + image.string() + ": " + std::strerror(ENOSPC));
    }
    platform::fileops::InjectFault(platform::fileops::TFaultyCall::Write, 0);
    EXPECT_EQ(ReadTestFile(image), "earlier image");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3); // disc, Setup.exe, image
}

// A cancel that turns true once the three files are staged, before any is renamed, still stops it.
TEST_F(PublishLibrary, CancelledOnceStagedItLeavesTheFolderAsItWas)
{
    TPublishEvents events;
    // True until the program's staged copy is whole.
    events.KeepGoing = [&] {
        for (const auto& entry : fs::directory_iterator(disc))
            if (entry.path().filename().string().rfind("Setup.exe.~", 0) == 0 && entry.file_size() == 2)
                return false;
        return true;
    };

    EXPECT_THROW(PublishDisc(project, Request(), events), EPublishCancelled);

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(disc))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"data.bin"});
    EXPECT_FALSE(fs::exists(image));
}

TEST_F(PublishLibrary, TakesAFolderNamedRelativeToTheWorkingFolder)
{
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    TPublishRequest request = Request();
    request.DiscFolder = "disc";
    request.ImageFile = "disc.iso";
    std::vector<std::string> told;
    TPublishEvents events;
    events.Wrote = [&](const std::string& file) { told.push_back(file); };
    EXPECT_NO_THROW(PublishDisc(project, request, events));
    fs::current_path(before);
    EXPECT_GT(fs::file_size(image), 3u << 20);
    EXPECT_EQ(told, (std::vector<std::string>{"disc/Setup.dat", "disc/autorun.inf", "disc/Setup.exe", "disc.iso"}));
}

TEST_F(PublishLibrary, AnImageWhoseFolderIsMissingStopsBeforeAnythingIsWritten)
{
    TPublishRequest request = Request();
    request.ImageFile = (folder / "no-such-folder" / "disc.iso").string();
    EXPECT_THROW(PublishDisc(project, request), EPublishError);
    EXPECT_FALSE(fs::exists(disc / "Setup.dat"));
}

TEST_F(PublishLibrary, AnImageThatFailsSaysTheFolderIsPublished)
{
    TPublishRequest request = Request();
    // A name longer than any the file system holds fails only when the image is created.
    request.ImageFile = (folder / (std::string(300, 'i') + ".iso")).string();
    std::vector<std::string> told;
    TPublishEvents events;
    events.Wrote = [&](const std::string& file) { told.push_back(file); };
    try {
        PublishDisc(project, request, events);
        ADD_FAILURE() << "no error";
    } catch (const EPublishError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("The disc folder is published, but not its image: ", 0), 0u)
            << error.what();
    }
    EXPECT_EQ(told.size(), 3u);
    EXPECT_TRUE(fs::is_regular_file(disc / "Setup.dat"));
}

#ifndef _WIN32
// What the walk checked is what goes into the image. A neighbour who can write into the disc
// folder swaps a checked file for a link to an outside file of the same size and time, or swaps
// its folder for a link, or rewrites it in place at the same size and time: the image fails naming
// the file, and no image is left.
TEST(IsoImage, OnlyTheFilesTheWalkCheckedGoIn)
{
    using TSwap = std::function<void(const fs::path& disc, const fs::path& outside)>;
    const struct {
        const char* What;
        TSwap Swap;
        std::string Told; // empty: the image is written
    } cases[] = {
        {"nothing swapped", [](const fs::path&, const fs::path&) {}, ""},
        {"the file for a link",
         [](const fs::path& disc, const fs::path& outside) {
             fs::remove(disc / "zz" / "secret");
             fs::create_symlink(outside / "secret", disc / "zz" / "secret");
         },
         "\\zz\\secret is no longer the file the check found (it is a link now)"},
        {"its folder for a link",
         [](const fs::path& disc, const fs::path& outside) {
             fs::rename(disc / "zz", disc.parent_path() / "zz-before");
             fs::create_symlink(outside, disc / "zz");
         },
         "\\zz\\secret is no longer the file the check found (it was replaced)"},
        {"its bytes in place",
         [](const fs::path& disc, const fs::path&) {
             const fs::path file = disc / "zz" / "secret";
             const auto time = fs::last_write_time(file);
             std::fstream(file, std::ios::in | std::ios::out | std::ios::binary) << "REWRITTEN...";
             fs::last_write_time(file, time);
         },
         "\\zz\\secret changed while the image was written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const TTestFolder place("swap-");
        const fs::path folder = place.Path;
        const fs::path disc = folder / "disc";
        const fs::path outside = folder / "outside";
        WriteTestFile(disc / "zz" / "secret", "public bytes");
        WriteTestFile(outside / "secret", "SECRET BYTES");
        fs::last_write_time(outside / "secret", fs::last_write_time(disc / "zz" / "secret"));
        const TDiscTree tree = WalkDiscFolder(disc.string());
        ASSERT_TRUE(tree.Findings.empty());
        // Past the file system's clock tick, so that a change shows in the change time.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        c.Swap(disc, outside);
        const fs::path image = folder / "disc.iso";
        try {
            WriteIsoImage(tree, image.string(), "SWAP", {});
            EXPECT_EQ(c.Told, "") << "the image was written";
        } catch (const EPublishError& error) {
            EXPECT_NE(c.Told, "") << error.what();
            EXPECT_NE(std::string(error.what()).find(c.Told), std::string::npos) << error.what();
        }
        EXPECT_EQ(fs::exists(image), c.Told.empty());
        EXPECT_EQ(ReadTestFile(outside / "secret"), "SECRET BYTES");
    }
}
#endif

#ifndef _WIN32
// The folder is walked again just before the image: a link out that appears after the check,
// while the disc files are written, stops the image unless forced, and forced stays out of it.
TEST_F(PublishLibrary, ALinkOutThatAppearsWhilePublishingStaysOutOfTheImage)
{
    const fs::path outside = folder / "secret.txt";
    WriteTestFile(outside, "outside the disc");
    // A new project has nothing the check names: no button, no manual.
    SetProjectDefaults(project);
    project.ProductNumber = "VS1200";
    for (const bool force : {false, true}) {
        SCOPED_TRACE(force ? "forced" : "not forced");
        fs::remove(disc / "late-link");
        fs::remove(image);
        TPublishRequest request = Request();
        request.Force = force;
        TPublishEvents events;
        std::vector<std::string> leftOut;
        events.Checked = [&](const TDiscReport& report) {
            for (const auto& problem : report.Problems)
                ADD_FAILURE() << "the check found " << problem.Kind << " " << problem.Missing;
        };
        events.Wrote = [&](const std::string& file) {
            if (file.find("Setup.exe") != std::string::npos)
                fs::create_symlink(outside, disc / "late-link");
        };
        events.LeftOut = [&](const TTreeFinding& finding) { leftOut.push_back(finding.Path); };
        try {
            const TPublishResult result = PublishDisc(project, request, events);
            EXPECT_TRUE(force) << "the image was written without --force";
            EXPECT_EQ(leftOut, std::vector<std::string>{"\\late-link"});
            EXPECT_EQ(ReadTestFile(image).find("outside the disc"), std::string::npos);
        } catch (const EPublishError& error) {
            EXPECT_FALSE(force) << error.what();
            EXPECT_NE(std::string(error.what()).find("changed while it was published: \\late-link"), std::string::npos)
                << error.what();
            EXPECT_FALSE(fs::exists(image));
        }
    }
}
#endif

TEST(SetupExeLocation, TheEnvironmentThenTheInstalledCopy)
{
    const TTestFolder place("prefix-");
    const fs::path prefix = place.Path;
    const fs::path installed = prefix / "share" / "velmo-software-installer" / "Setup.exe";
    WriteTestFile(installed, "MZ");
    const std::string program = (prefix / "bin" / "setupdat").string();

    setenv("VELMO_SETUP_EXE", "/chosen/Setup.exe", 1);
    EXPECT_EQ(FindSetupExe(program), "/chosen/Setup.exe");
    unsetenv("VELMO_SETUP_EXE");
    EXPECT_EQ(FindSetupExe(program), installed.string());
    fs::remove_all(prefix);
    EXPECT_NE(FindSetupExe(program), installed.string());
}

} // namespace

} // namespace velmo
