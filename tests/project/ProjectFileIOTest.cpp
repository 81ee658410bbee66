// Reading and writing whole setup data files: what is no file, an empty file, a damaged file and a
// folder that cannot take one, each with its message; a good file read back whole.
#include "project/ProjectFileIO.h"
#include "project/Globals.h"
#include "project/ProjectDefaults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace velmo {

namespace {

// Gives each test a default project and a folder with a random number in its name, so that runs at
// the same time stay apart. Its subfolder "sub" serves as a path that exists but is no file.
class ProjectFileIO : public testing::Test {
protected:
    TProjectSettings project;
    void SetUp() override
    {
        SetProjectDefaults(project);
        folder = std::filesystem::temp_directory_path() / ("velmo-io-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(folder / "sub");
    }
    void TearDown() override
    {
        // With an error code the removal reports a failure instead of throwing, so cleaning up
        // cannot fail a test.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string Path(const char* name) const { return (folder / name).string(); }

    std::filesystem::path folder;
};

TEST_F(ProjectFileIO, WhatCannotBeReadSaysWhyAndWhich)
{
    std::ofstream empty(folder / "empty.dat");
    empty.close();
    // The literal is split because "\x017" would be read as one hex escape. The explicit length 2
    // gives the bytes 0x01 and '7', too few for the four-byte length a file starts with.
    std::ofstream(folder / "short.dat", std::ios::binary) << std::string("\x01"
                                                                         "7",
                                                                         2);
    struct TCase {
        const char* Name;
        EProjectFileError::TKind Kind;
        std::string Reason;
    } cases[] = {
        {"missing.dat", EProjectFileError::TKind::Missing, "no such file"},
        {"sub", EProjectFileError::TKind::NotAFile, "it is a folder, not a file"},
        {"empty.dat", EProjectFileError::TKind::Unreadable, "the file is empty (Stream read error)"},
        {"short.dat", EProjectFileError::TKind::Unreadable, "Stream read error"},
    };
    for (const auto& c : cases) {
        try {
            ReadProjectFile(Path(c.Name), project);
            ADD_FAILURE() << c.Name << " was read";
        } catch (const EProjectFileError& error) {
            EXPECT_EQ(error.Kind(), c.Kind) << c.Name;
            // Brief names the file alone; what() adds a colon and the reason.
            EXPECT_EQ(error.Brief(), "Error reading file " + Path(c.Name));
            EXPECT_STREQ(error.what(), ("Error reading file " + Path(c.Name) + ": " + c.Reason).c_str());
        }
    }
    // This check does not judge the contents: an empty file passes it, although reading that file
    // fails.
    EXPECT_EQ(SourceFileProblem(Path("empty.dat")), std::nullopt);
}

TEST_F(ProjectFileIO, AWrittenFileIsReadBackAndAFolderInTheWayIsRefused)
{
    project.ProductNumber = "VS1200";
    WriteProjectFile(Path("good.dat"), project);
    // Changes the value in memory, so that "VS1200" can come back only from the file.
    project.ProductNumber = "other";
    ReadProjectFile(Path("good.dat"), project);
    EXPECT_EQ(project.ProductNumber, "VS1200");

    try {
        WriteProjectFile(Path("sub"), project);
        ADD_FAILURE() << "a folder was replaced";
    } catch (const EProjectFileError& error) {
        EXPECT_EQ(error.Kind(), EProjectFileError::TKind::Uncreatable);
        // Finding the text at position 0 makes this a test of the beginning; the rest of the
        // message is left open.
        EXPECT_EQ(std::string(error.what()).rfind("Cannot create file \"" + Path("sub") + "\". ", 0), 0u)
            << error.what();
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder / "sub"));
}

} // namespace

} // namespace velmo
