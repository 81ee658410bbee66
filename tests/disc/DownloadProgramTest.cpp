// The download program as publishing writes it and as it unpacks: the same files with the same
// bytes as the disc folder, and any one byte of what it carries changed, or the program cut
// short, refused with nothing shown as intact.
#include "disc/DownloadProgram.h"
#include "disc/Publish.h"
#include "download/Unpack.h"
#include "project/Globals.h"
#include "project/ProjectDefaults.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace velmo {

namespace fs = std::filesystem;

namespace {

// Every file under `folder` by its path from there, with its bytes; folders with "/".
std::map<std::string, std::string> Tree(const fs::path& folder)
{
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        tree[fs::relative(entry.path(), folder).generic_string() + (entry.is_directory() ? "/" : "")] =
            entry.is_directory() ? "" : ReadTestFile(entry.path());
    return tree;
}

class DownloadProgram : public ::testing::Test {
protected:
    TProjectSettings project;
    void SetUp() override
    {
        // The unpacker stands in as a program of 4 KiB that carries nothing.
        WriteTestFile(unpacker, "MZ" + std::string(4094, '\x90'));
        WriteTestFile(root / "Setup.exe", "MZ setup");
        WriteTestFile(disc / "Treiber" / "Win 11 x64" / "setup.exe", std::string(70000, 's') + "end");
        WriteTestFile(disc / "Lietuvių kalba.pdf", "%PDF-1.4");
        WriteTestFile(disc / "empty.txt", "");
        fs::create_directories(disc / "Leer");
        std::mt19937 random(7);
        std::string noise(5000, '\0');
        for (auto& c : noise)
            c = static_cast<char>(random());
        WriteTestFile(disc / "manual" / "noise.bin", noise);
        project.ProductNumber = "VS1200";
    }

    TPublishResult Publish()
    {
        TPublishRequest request;
        request.DiscFolder = disc.string();
        request.SetupExe = (root / "Setup.exe").string();
        request.DownloadFile = program.string();
        request.DownloadUnpacker = unpacker.string();
        request.Force = true; // the bare project has values the check names
        return PublishDisc(project, request);
    }

    // Unpacks the program at `path` into a new folder; the error's text when it fails.
    std::string UnpackProblem(const fs::path& path)
    {
        fs::remove_all(unpacked);
        fs::create_directories(unpacked);
        try {
            TPayloadReader(path.string()).UnpackInto(unpacked.string());
        } catch (const EDownloadError& error) {
            return error.what();
        }
        return {};
    }

    TTestFolder place{"download-"};
    fs::path root = place.Path;
    fs::path disc = root / "disc";
    fs::path unpacker = root / "SetupDownload.exe";
    fs::path program = root / "Driver Disc.exe";
    fs::path unpacked = root / "unpacked";
};

TEST_F(DownloadProgram, UnpacksToTheDiscFolderAsPublished)
{
    const TPublishResult result = Publish();
    ASSERT_TRUE(result.Published);
    EXPECT_EQ(result.Files.back(), program.string());
    const std::string bytes = ReadTestFile(program);
    EXPECT_EQ(bytes.substr(0, 4096), ReadTestFile(unpacker)) << "the unpacker comes first";
    EXPECT_EQ(bytes.size() % 8, 0u) << "a signature's table follows without padding";
    ASSERT_EQ(UnpackProblem(program), "");
    EXPECT_EQ(Tree(unpacked), Tree(disc));
    EXPECT_TRUE(Tree(disc).count("Setup.dat")) << "the disc's own files are in it too";
    EXPECT_LT(bytes.size(), 4096 + 20000u) << "compressed";

    TPayloadReader reader(program.string());
    EXPECT_EQ(reader.UnpackedProblem(unpacked.string()), std::nullopt);
    WriteTestFile(unpacked / "Treiber" / "Win 11 x64" / "setup.exe", std::string(70000, 's') + "END");
    EXPECT_EQ(reader.UnpackedProblem(unpacked.string()), "Treiber/Win 11 x64/setup.exe is changed");
    WriteTestFile(unpacked / "Treiber" / "Win 11 x64" / "setup.exe", std::string(70000, 's') + "end");
    fs::remove(unpacked / "empty.txt");
    EXPECT_EQ(reader.UnpackedProblem(unpacked.string()), "empty.txt is missing or changed");
}

TEST_F(DownloadProgram, AnyByteChangedInWhatItCarriesIsRefused)
{
    ASSERT_TRUE(Publish().Published);
    const std::string good = ReadTestFile(program);
    const fs::path damaged = root / "damaged.exe";
    // Every byte of the index and the trailer, and of the frame its first and last and every
    // fifth between, one at a time.
    const std::size_t index = good.size() - 400;
    for (std::size_t at = 4096; at < good.size(); at += at < 4096 + 16 || at >= index ? 1 : 5) {
        std::string bytes = good;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x20);
        WriteTestFile(damaged, bytes);
        EXPECT_NE(UnpackProblem(damaged), "") << "byte " << at << " of " << good.size();
    }
    // Cut short anywhere, or something added after it.
    EXPECT_NE(UnpackProblem(root / "none"), "");
    for (const std::size_t size : {std::size_t{0}, std::size_t{100}, std::size_t{4096}, std::size_t{4200},
                                   good.size() / 2, good.size() - 60, good.size() - 1}) {
        WriteTestFile(damaged, good.substr(0, size));
        EXPECT_NE(UnpackProblem(damaged), "") << "cut to " << size;
    }
    WriteTestFile(damaged, good + "appended");
    EXPECT_NE(UnpackProblem(damaged), "");
    EXPECT_EQ(UnpackProblem(program), "");
}

TEST_F(DownloadProgram, StoppedHalfWayLeavesTheEarlierProgram)
{
    WriteTestFile(program, "earlier");
    TPublishRequest request;
    request.DiscFolder = disc.string();
    request.SetupExe = (root / "Setup.exe").string();
    request.DownloadFile = program.string();
    request.DownloadUnpacker = unpacker.string();
    request.Force = true;
    TPublishEvents events;
    events.DownloadProgress = [&](std::uint64_t read, std::uint64_t total) {
        EXPECT_LE(read, total);
        if (read > 0)
            events.KeepGoing = [] { return false; };
    };
    EXPECT_THROW(PublishDisc(project, request, events), EPublishCancelled);
    EXPECT_EQ(ReadTestFile(program), "earlier");
    EXPECT_EQ(fs::directory_iterator(root) != fs::directory_iterator(), true);
    for (const auto& entry : fs::directory_iterator(root))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(DownloadProgram, RefusesAnUnpackerThatIsNoUnsignedProgram)
{
    WriteTestFile(unpacker, "#!/bin/sh\n");
    EXPECT_THROW(Publish(), EPublishError);
    EXPECT_FALSE(fs::exists(program));
}

} // namespace

} // namespace velmo
