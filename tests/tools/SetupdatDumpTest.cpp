// setupdat dump: every version of the file, lossless texts, and damaged files.
#include "ToolRunner.h"

#include "project/BinaryEncoding.h"
#include "project/Globals.h"
#include "project/MenuButton.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace velmo {

using nlohmann::ordered_json;

namespace {

// A setup data file of the given version text with one installation button of two languages,
// English and Polish, holding the fields that version has.
std::vector<std::uint8_t> VersionedFile(const std::string& version)
{
    // Each block below is written only if the version text reaches its gate. The stream carries no
    // field names, so the order of the writes has to be the order in which the reader takes them.
    auto reaches = [&](const char* gate) { return VersionReaches(version, gate); };
    TMemoryStream s;
    // Written without a gate, because the reader needs it to know which fields follow. For "0" it
    // is the whole file.
    WriteStringToStream(version, s);
    if (reaches("1")) {
        WriteStringToStream("VS1200", s);
        WriteStringToStream("ScanPro", s);
        TFont font;
        font.Name = "Arial";
        font.Size = 26;
        font.Color = clWhite;
        font.Bold = true;
        WriteFontToStream(font, s);
        WriteStringToStream("2003", s);
        s.WriteByte(2);
        WriteStringToStream("Velmo_Scanner", s);
        TLanguageList languages;
        languages.Add(1);
        languages.Add(7);
        // One list of English and Polish serves three fields in turn, so the file has the same two
        // languages in each.
        languages.WriteToStream(s); // manual language choices
        TProductGroupList groups;
        groups.Add(2);
        groups.WriteToStream(s);
        languages.WriteToStream(s); // button languages
        languages.WriteToStream(s); // manual languages
        TOperatingSystemList systems;
        // Stops at 5 on purpose. Windows XP has code 6, and the dump test expects the reader to
        // add it.
        for (std::uint8_t code = 0; code <= 5; ++code)
            systems.Add(code);
        systems.WriteToStream(s);
        s.WriteInt32(1);
        TMenuButton button(btInstallation);
        button.ButtonName = "Driver";
        button.AddLanguage(1, "Install", "Driver", "", "");
        button.AddLanguage(7, "Instaluj", "Sterownik", "", "");
        button.WriteToStream(s);
        WriteStringToStream("\\ACROBAT\\READER\\ACRORD32.EXE", s);
        WriteStringToStream("photo.bmp", s);
    }
    if (reaches("2")) {
        WriteStringToStream("2.5", s);
        WriteStringToStream("scanner.vxd", s);
    }
    // The item index is kept apart from the button, behind the fields of the earlier versions. The
    // value 5 differs from the button's position 0, so a test can tell the stored index from the
    // fallback.
    if (reaches("3"))
        s.WriteInt32(5);
    if (reaches("4"))
        WriteStringToStream("1", s);
    // Differs from the "1" on either side. If a reader passed over this field, version "6" would
    // show "0" as its convenience product instead of "1".
    if (reaches("5"))
        WriteStringToStream("0", s);
    if (reaches("6"))
        WriteStringToStream("1", s);
    return s.Bytes();
}

// What the dump must show for one version text. The fields that all these versions hold are not
// listed, because their expected values are the same in each case.
struct TVersionCase {
    std::string Version;
    std::string AppVersion; // empty when the file does not hold it
    int ItemIndex;          // the stored one from version "3", else the position
    // Empty below version "4", which is the first to store it.
    std::string RunAfterReboot;
    // Empty below version "6".
    std::string Convenience;
};

class DumpVersions : public ::testing::TestWithParam<TVersionCase> {};

TEST_P(DumpVersions, ShowsTheFieldsTheVersionHolds)
{
    const auto& c = GetParam();
    TTempFolder folder;
    WriteBytes(folder / "Setup.dat", VersionedFile(c.Version));

    auto result = RunSetupdat({"dump", folder / "Setup.dat"});

    // Stops here on failure, since the parser would throw on the empty output and hide the tool's
    // own message.
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    auto json = ordered_json::parse(result.Out);
    EXPECT_EQ(json["fileVersion"], c.Version);
    EXPECT_EQ(json["productNumber"], "VS1200");
    EXPECT_EQ(json["titleFont"]["size"], 26);
    // A list of plain numbers in braces becomes a JSON array. In the table comparison below each
    // element is a pair that starts with a string, and the same syntax gives an object.
    EXPECT_EQ(json["manualLanguages"], ordered_json({1, 7}));
    // An older list of systems gains Windows XP as it is read.
    EXPECT_EQ(json["operatingSystems"], ordered_json({0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(json["buttons"][0]["name"], "Driver");
    EXPECT_EQ(json["buttons"][0]["itemIndex"], c.ItemIndex);
    EXPECT_EQ(json["buttons"][0]["languages"][1]["title"], "Sterownik");
    EXPECT_EQ(json["buttons"][0]["table"], ordered_json({{"columns", 1}, {"rows", 3}}));
    // This is the version of the product on the disc, not the file format's, which is in
    // fileVersion. The key is there for old files too, with an empty text.
    EXPECT_EQ(json["version"], c.AppVersion);
    EXPECT_EQ(json["runAfterReboot"], c.RunAfterReboot);
    EXPECT_EQ(json["convenienceProduct"], c.Convenience);
}

// Each step adds the field that its version brought. Version "7" expects the same as "6", because
// no further field is written for it, and "10" expects the same as "1".
INSTANTIATE_TEST_SUITE_P(EveryVersion, DumpVersions,
                         ::testing::Values(TVersionCase{"1", "", 0, "", ""}, TVersionCase{"2", "2.5", 0, "", ""},
                                           TVersionCase{"3", "2.5", 5, "", ""}, TVersionCase{"4", "2.5", 5, "1", ""},
                                           TVersionCase{"5", "2.5", 5, "1", ""}, TVersionCase{"6", "2.5", 5, "1", "1"},
                                           TVersionCase{"7", "2.5", 5, "1", "1"},
                                           // Versions compare as text: "10" is below "2".
                                           TVersionCase{"10", "", 0, "", ""}));

TEST(Dump, VersionZeroHoldsOnlyItsVersionText)
{
    TTempFolder folder;
    // "0" is below the first gate, so the file ends after its version text. The dump must accept
    // this as a whole file and show empty lists.
    WriteBytes(folder / "Setup.dat", VersionedFile("0"));

    auto result = RunSetupdat({"dump", folder / "Setup.dat"});

    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    auto json = ordered_json::parse(result.Out);
    EXPECT_EQ(json["fileVersion"], "0");
    EXPECT_TRUE(json["buttons"].empty());
    EXPECT_TRUE(json["buttonLanguages"].empty());
}

// Texts by the code page of their language entry; bytes a code page leaves undefined come back.
TEST(Dump, TextsAreUtf8ByTheirLanguagesCodePageAndLossless)
{
    TProjectSettings project;
    SetProjectDefaults(project);
    // The byte 0x81 has no character in the Western code page and is shown as U+F781, that is
    // 0xF700 plus the byte. Turning it into a question mark would lose it.
    project.Title = "Caf\xE9 \x81"; // Western: e acute; 0x81 is undefined
    auto button = std::make_unique<TMenuButton>(btInstallation);
    button->AddLanguage(1, "Install", "Caf\xE9", "", "");
    // The same rule turns 0xA1 into U+F7A1 here. The letter c is written as \x63 because a plain c
    // is a hex digit and would be read as part of the escape before it.
    button->AddLanguage(7, "Instaluj", "Zamkn\xE0\x63 \xA1", "", ""); // Baltic: a ogonek; 0xA1 undefined
    project.Buttons.push_back(std::move(button));
    // Kept as the reference for the comparison at the end of the test.
    const auto bytes = ProjectBytes(project);
    TTempFolder folder;
    WriteBytes(folder / "Setup.dat", bytes);

    auto dump = RunSetupdat({"dump", folder / "Setup.dat"});
    ASSERT_EQ(dump.ExitCode, 0) << dump.Err;
    auto json = ordered_json::parse(dump.Out);
    EXPECT_EQ(json["title"], "Caf\u00E9 \uF781");
    EXPECT_EQ(json["buttons"][0]["languages"][0]["title"], "Caf\u00E9");
    EXPECT_EQ(json["buttons"][0]["languages"][1]["title"], "Zamkn\u0105c \uF7A1");

    // The dump goes back into build unchanged. Equal bytes at the end show that no text, undefined
    // byte or default value was lost on the way through JSON.
    WriteFile(folder / "project.json", dump.Out);
    auto build = RunSetupdat({"build", folder / "project.json", folder / "Again.dat"});
    ASSERT_EQ(build.ExitCode, 0) << build.Err;
    EXPECT_EQ(ReadBytes(folder / "Again.dat"), bytes);
}

TEST(Dump, DamagedFileGivesTheReadersMessageAndStatus2)
{
    TTempFolder folder;
    auto bytes = VersionedFile("7");
    // Version "7" holds all the fields, so half of it ends well inside the data.
    bytes.resize(bytes.size() / 2);
    WriteBytes(folder / "Setup.dat", bytes);
    WriteBytes(folder / "Empty.dat", {});
    // A single byte cannot hold even the version text, so the read fails at the first field.
    WriteBytes(folder / "OneByte.dat", {7});

    auto result = RunSetupdat({"dump", folder / "Setup.dat"});
    auto empty = RunSetupdat({"dump", folder / "Empty.dat"});
    auto oneByte = RunSetupdat({"dump", folder / "OneByte.dat"});

    EXPECT_EQ(result.ExitCode, 2);
    // Nothing may reach standard output when the read fails, or a script could take half a
    // document for a result.
    EXPECT_TRUE(result.Out.empty());
    EXPECT_NE(result.Err.find("Error reading file " + folder / "Setup.dat: Stream read error"), std::string::npos)
        << result.Err;
    EXPECT_EQ(empty.ExitCode, 2);
    // An empty file gets a message of its own, with the reader's text kept in brackets. The others
    // show the reader's text alone.
    EXPECT_NE(empty.Err.find("Error reading file " + folder / "Empty.dat: the file is empty (Stream read error)"),
              std::string::npos)
        << empty.Err;
    // One byte is a damaged file, not an empty one.
    EXPECT_EQ(oneByte.ExitCode, 2);
    EXPECT_NE(oneByte.Err.find("Error reading file " + folder / "OneByte.dat: Stream read error"), std::string::npos)
        << oneByte.Err;
}

TEST(Dump, FontNumberThatIsNoIntegerIsReported)
{
    // Follows the order of VersionedFile: the version, two texts, then the font. The font's
    // numbers are stored as text, so "white" lands where a number is expected.
    TMemoryStream s;
    WriteStringToStream("7", s);
    WriteStringToStream("", s);
    WriteStringToStream("", s);
    WriteStringToStream("Arial", s);
    WriteStringToStream("white", s);
    TTempFolder folder;
    WriteBytes(folder / "Setup.dat", s.Bytes());

    auto result = RunSetupdat({"dump", folder / "Setup.dat"});

    EXPECT_EQ(result.ExitCode, 2);
    // The conversion has to fail before the missing rest of the file is noticed, so the message
    // names the bad text and not a read error.
    EXPECT_NE(result.Err.find("'white' is not a valid integer value"), std::string::npos) << result.Err;
}

TEST(Dump, MissingFileIsReported)
{
    TTempFolder folder;
    // The folder exists and the file does not, so the message must carry the path of the file.
    auto result = RunSetupdat({"dump", folder / "nothing.dat"});
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_NE(result.Err.find("Error reading file " + folder / "nothing.dat"), std::string::npos) << result.Err;
}

TEST(Usage, WrongArgumentsShowTheUsageWithStatus2)
{
    // An unknown command is an error: the usage goes to the error stream with status 2.
    auto result = RunSetupdat({"frobnicate"});
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_NE(result.Err.find("usage: setupdat dump FILE"), std::string::npos) << result.Err;
}

TEST(Usage, HelpAndVersionAnswerOnStandardOutput)
{
    // Help that was asked for is a success, so the same usage text goes to standard output with
    // status 0 and the error stream stays empty.
    for (const char* help : {"--help", "-h", "help"}) {
        auto result = RunSetupdat({help});
        EXPECT_EQ(result.ExitCode, 0) << help;
        EXPECT_EQ(result.Out.rfind("usage: setupdat dump FILE", 0), 0u) << help << ": " << result.Out;
        EXPECT_TRUE(result.Err.empty()) << help;
    }
    auto version = RunSetupdat({"--version"});
    EXPECT_EQ(version.ExitCode, 0);
    // Compared whole, with the newline, so that a script can rely on exactly one line.
    EXPECT_EQ(version.Out, "setupdat 4.0\n");
}

} // namespace

} // namespace velmo
