/*
 * Checks two functions that take a path apart as plain text, one for the Windows drive and one for
 * the data file name, through tables of input and expected result; no file needs to exist.
 */
#include "platform/PathText.h"

#include <gtest/gtest.h>

namespace velmo {

namespace {

TEST(PathTextTest, DriveOfAWindowsPath)
{
    // A network path counts as a drive only with both a server and a share, so "\\server" alone
    // gives an empty string. Letter case is kept.
    const std::pair<const char*, const char*> cases[] = {
        {"D:\\Setup.exe", "D:"},
        {"d:\\dir\\Setup.exe", "d:"},
        {"\\\\server\\share\\disc\\Setup.exe", "\\\\server\\share"},
        {"\\\\server\\share", "\\\\server\\share"},
        {"\\\\server", ""},
        {"\\\\", ""},
        {"\\dir\\Setup.exe", ""},
        {"Setup.exe", ""},
        {"", ""},
    };
    for (const auto& [path, drive] : cases)
        EXPECT_EQ(platform::WindowsDriveOf(path), drive) << path;
}

TEST(PathTextTest, DataFileBesideTheProgram)
{
    // Only a dot after the last separator starts an extension: in /media/my.disc/Setup the
    // folder's dot is passed over and .DAT is appended.
    const std::pair<const char*, const char*> cases[] = {
        {"D:\\Setup.exe", "D:\\Setup.DAT"},
        {"D:\\SETUP.EXE", "D:\\SETUP.DAT"},
        {"D:\\my.disc\\Setup.exe", "D:\\my.disc\\Setup.DAT"},
        {"/media/disc/Setup", "/media/disc/Setup.DAT"},
        {"/media/my.disc/Setup", "/media/my.disc/Setup.DAT"},
        {"/media/disc/Setup.x86_64", "/media/disc/Setup.DAT"},
    };
    for (const auto& [program, data] : cases)
        EXPECT_EQ(platform::WithDatExtension(program), data) << program;
}

} // namespace

} // namespace velmo
