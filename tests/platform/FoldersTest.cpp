// The file-system calls of the folder walk, on both systems: what an entry is, its identity, the
// names of a folder, paths that lie inside a folder, and paths taken apart.
#include "platform/Folders.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#endif

namespace velmo {

namespace {

namespace fs = std::filesystem;
namespace folders = platform::folders;
using TKind = folders::TEntryInfo::TKind;

struct TFolder : TTestFolder {
    TFolder() : TTestFolder("folders-") { WriteTestFile(Path / "sub" / "file.bin", "12345"); }
    std::string operator/(const std::string& name) const { return (Path / name).string(); }
};

TEST(Folders, WhatAnEntryIsAndWhoItIs)
{
    TFolder folder;
    const std::string file = folder / "sub/file.bin";
    const folders::TEntryInfo info = folders::Look(file, false);
    EXPECT_EQ(info.Kind, TKind::File);
    EXPECT_EQ(info.Size, 5u);
    // Nanoseconds since 1970 on both systems: the disc image dates its files by them.
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    EXPECT_LE(std::abs(info.Modified / 1000000000 - now.count()), 120) << info.Modified;
    EXPECT_EQ(folders::Look(folder / "sub", false).Kind, TKind::Folder);

    // The same folder by another path is the same identity; another folder is not.
    const std::string again = folders::Join(folders::Join(folder / "sub", ".."), "sub");
    EXPECT_EQ(folders::Look(again, true).Id, folders::Look(folder / "sub", true).Id);
    EXPECT_NE(folders::Look(folder.Path.string(), true).Id, folders::Look(folder / "sub", true).Id);

    const folders::TEntryInfo missing = folders::Look(folder / "none", true);
    EXPECT_EQ(missing.Kind, TKind::Unreadable);
    EXPECT_FALSE(missing.What.empty());
    EXPECT_TRUE(folders::CanRead(file)) << folders::CanRead(file).Reason();
    const auto none = folders::CanRead(folder / "none");
    EXPECT_FALSE(none);
    EXPECT_FALSE(none.Reason().empty());
}

TEST(Folders, NamesOfAFolder)
{
    TFolder folder;
    const auto names = folders::ListNames(folder.Path.string());
    ASSERT_TRUE(names) << names.Reason();
    EXPECT_EQ(*names, std::vector<std::string>{"sub"}) << "no . and ..";
    fs::create_directories(folder.Path / "empty");
    const auto empty = folders::ListNames(folder / "empty");
    ASSERT_TRUE(empty) << empty.Reason();
    EXPECT_TRUE(empty->empty());
    const auto none = folders::ListNames(folder / "none");
    EXPECT_FALSE(none);
    EXPECT_FALSE(none.Reason().empty());
    EXPECT_THROW(static_cast<void>(none.Value()), std::logic_error) << "a failure has no names to give";
}

TEST(Folders, AFailureAlwaysSaysWhy)
{
    // A caller shows the reason of a failure: one without words would read as nothing wrong.
    const platform::TResult<std::string> failed = platform::Failed("");
    EXPECT_FALSE(failed);
    EXPECT_FALSE(failed.Reason().empty());
    const platform::TResult<void> nothing = platform::Failed("");
    EXPECT_FALSE(nothing);
    EXPECT_FALSE(nothing.Reason().empty());
    EXPECT_TRUE(platform::TResult<void>());
}

TEST(Folders, InsideTheFolderOnly)
{
    TFolder folder;
    const auto real = folders::RealPath(folder.Path.string());
    ASSERT_TRUE(real) << real.Reason();
    const std::string& root = *real;
    EXPECT_TRUE(folders::Inside(root, root));
    EXPECT_TRUE(folders::Inside(folders::RealPath(folder / "sub/file.bin").Value(), root));
    EXPECT_FALSE(folders::Inside(root + "-twin", root)) << "a name that merely starts the same";
    EXPECT_FALSE(folders::Inside(folders::FolderOf(root), root));
    EXPECT_FALSE(folders::RealPath(folder / "none"));
}

#ifdef _WIN32
// Windows paths: drive roots keep their backslash, letter case does not matter, and a file held
// open by another program without sharing cannot be read.
TEST(Folders, WindowsPaths)
{
    const struct {
        std::string Path, Folder, Name;
    } cases[] = {
        {"C:\\discs\\VS1200", "C:\\discs", "VS1200"},
        {"C:\\VS1200", "C:\\", "VS1200"},
        {"C:/discs/VS1200", "C:/discs", "VS1200"},
        {"\\\\server\\share\\disc", "\\\\server\\share", "disc"},
        {"disc", "", "disc"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(folders::FolderOf(c.Path), c.Folder) << c.Path;
        EXPECT_EQ(folders::NameOf(c.Path), c.Name) << c.Path;
    }
    EXPECT_EQ(folders::Join("C:\\", "disc"), "C:\\disc");
    EXPECT_EQ(folders::Join("C:\\discs", "disc"), "C:\\discs\\disc");
    EXPECT_TRUE(folders::Inside("c:\\DISCS\\one", "C:\\discs"));
    EXPECT_TRUE(folders::Inside("C:\\discs", "C:\\"));

    TFolder folder;
    const std::wstring file = (folder.Path / "sub" / "file.bin").wstring();
    const HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const auto readable = folders::CanRead(folder / "sub/file.bin");
    EXPECT_FALSE(readable);
    EXPECT_EQ(readable.Reason(), "Permission denied");
    CloseHandle(held);
}
#else
TEST(Folders, PosixPaths)
{
    EXPECT_EQ(folders::FolderOf("/discs/VS1200"), "/discs");
    EXPECT_EQ(folders::FolderOf("/VS1200"), "/");
    EXPECT_EQ(folders::FolderOf("VS1200"), "");
    EXPECT_EQ(folders::NameOf("/discs/VS1200"), "VS1200");
    EXPECT_EQ(folders::Join("/", "disc"), "/disc");
    EXPECT_FALSE(folders::Inside("/DISCS/one", "/discs")) << "letter case matters here";
    EXPECT_TRUE(folders::Inside("/discs", "/"));
}
#endif

} // namespace

} // namespace velmo
