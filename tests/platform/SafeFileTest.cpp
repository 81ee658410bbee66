// Replacing a file whole: the new bytes or the old ones, never a part, and no temporary file left.
#include "platform/SafeFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct TFolder {
    TFolder() : path(fs::temp_directory_path() / ("safefile-" + std::to_string(std::random_device()())))
    {
        fs::create_directories(path);
    }
    ~TFolder() { fs::remove_all(path); }
    fs::path path;
};

TEST(ReplaceFile, ReplacesTheWholeFileAndLeavesNothingElse)
{
    TFolder folder;
    const fs::path target = folder.path / "Setup.dat";
    ASSERT_TRUE(platform::ReplaceFile(target.string(), "first contents", 14).Ok());
    ASSERT_TRUE(platform::ReplaceFile(target.string(), "new", 3).Ok());
    EXPECT_EQ(Contents(target), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 1);
}

TEST(ReplaceFile, AFolderThatIsNotThereFailsAtCreating)
{
    TFolder folder;
    const auto result = platform::ReplaceFile((folder.path / "missing" / "Setup.dat").string(), "x", 1);
    EXPECT_EQ(result.failedAt, platform::TReplaceResult::Step::Create);
    EXPECT_FALSE(result.reason.empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 0);
}

TEST(StagedFile, NothingChangesUntilCommitAndADroppedStageLeavesNoTrace)
{
    TFolder folder;
    const fs::path kept = folder.path / "Setup.dat";
    const fs::path added = folder.path / "autorun.inf";
    ASSERT_TRUE(platform::ReplaceFile(kept.string(), "old", 3).Ok());
    {
        platform::TStagedFile data(kept.string());
        platform::TStagedFile autorun(added.string());
        ASSERT_TRUE(data.Write("n", 1) && data.Write("ew", 2) && data.Finish());
        ASSERT_TRUE(autorun.Write("[autorun]", 9));
        EXPECT_EQ(Contents(kept), "old");
        EXPECT_FALSE(fs::exists(added));
        ASSERT_TRUE(data.Commit());
        // autorun is dropped uncommitted.
    }
    EXPECT_EQ(Contents(kept), "new");
    EXPECT_FALSE(fs::exists(added));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 1);
}

#ifndef _WIN32
TEST(ReplaceFile, KeepsThePermissionsOfTheFileItReplaces)
{
    TFolder folder;
    const fs::path target = folder.path / "script";
    ASSERT_TRUE(platform::ReplaceFile(target.string(), "old", 3).Ok());
    fs::permissions(target, fs::perms::owner_all | fs::perms::group_read);
    ASSERT_TRUE(platform::ReplaceFile(target.string(), "new", 3).Ok());
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_all | fs::perms::group_read);
}
#endif

} // namespace
