// autorun.inf and the volume label: what Windows shows of the project's texts, and nothing in them
// that could add an entry of its own.
#include "disc/Autorun.h"
#include "disc/IsoImage.h"
#include "project/Globals.h"

#include <gtest/gtest.h>

namespace velmo {

namespace {

TEST(AutorunLabel, IsOneLineOfAtMost32Characters)
{
    const struct {
        std::string Text;
        std::string Label;
    } cases[] = {
        {"ScanPro 1200", "ScanPro 1200"},
        {"  ScanPro 1200\t", "ScanPro 1200"},
        {"ScanPro\r\nopen=evil.exe", "ScanPro  open=evil.exe"},
        {std::string("Scan\0Pro", 8), "Scan Pro"},
        {"Scan\x7FPro", "Scan Pro"}, // DEL is a control character too
        {"Velmo ScanPro 1200 Professional Edition", "Velmo ScanPro 1200 Professional"},
        {"\xC9\x63lair 3000", "\xC9\x63lair 3000"}, // Windows-1252 letters stay
        {"\n\n", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AutorunLabel(c.Text), c.Label) << c.Text;
}

TEST(AutorunText, NamesTheProgramItsIconAndTheTitle)
{
    TProjectSettings project;
    project.Title = "ScanPro 1200";
    project.ProductNumber = "VS1200";
    EXPECT_EQ(AutorunText(project), "[autorun]\r\nopen=Setup.exe\r\nicon=Setup.exe,0\r\nlabel=ScanPro 1200\r\n"
                                    "action=Open the ScanPro 1200 start menu\r\n");
    // A blank title: the product number; neither: no label at all.
    project.Title = "  ";
    EXPECT_NE(AutorunText(project).find("label=VS1200\r\n"), std::string::npos);
    project.ProductNumber = "";
    EXPECT_EQ(AutorunText(project).find("label="), std::string::npos);
    EXPECT_NE(AutorunText(project).find("action=Open the start menu\r\n"), std::string::npos);
}

// The primary descriptor holds 32 bytes, the Joliet one UTF-16 without * / : ; ? \.
TEST(VolumeLabel, TakesWhatBothDescriptorsHoldWhole)
{
    EXPECT_EQ(VolumeLabelProblem("VS1200"), std::nullopt);
    EXPECT_EQ(VolumeLabelProblem(std::string(32, 'L')), std::nullopt);
    EXPECT_EQ(VolumeLabelProblem("Z\xC5\x82oty " + std::string(24, 'L')), std::nullopt); // 32 bytes
    struct TCase {
        std::string Label;
        const char* Problem;
    } refused[] = {
        {std::string(33, 'L'), "at most 32 characters"},
        {"\xC3\xA9" + std::string(31, 'L'), "at most 32 bytes of UTF-8"}, // 32 characters, 33 bytes
        {"", "cannot be blank"},
        {"   ", "cannot be blank"},
        {"two\nlines", "control characters"},
        {"C1\xC2\x85", "control characters"},
        {"bad\xFF", "must be UTF-8"},
        {"cut\xC5", "must be UTF-8"},
        {"A/B", "the character at position 2"},
        {"smile\xF0\x9F\x98\x80", "the character at position 6"},
    };
    for (const auto& c : refused)
        EXPECT_NE(VolumeLabelProblem(c.Label).value_or("").find(c.Problem), std::string::npos) << c.Label;
    EXPECT_EQ(VolumeLabelFrom("VS/1200:" + std::string(30, '\xC3')), ""); // not UTF-8: nothing
    EXPECT_EQ(VolumeLabelFrom("VS/1200 \xC5\x81\xC3\xB3"
                              "d\xC5\xBA"),
              "VS_1200 \xC5\x81\xC3\xB3"
              "d\xC5\xBA");
    const std::string cut = VolumeLabelFrom(std::string(31, 'L') + "\xC3\xA9");
    EXPECT_EQ(cut, std::string(31, 'L'));
}

} // namespace

} // namespace velmo
