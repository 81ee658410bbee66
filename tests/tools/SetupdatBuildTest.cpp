// setupdat build: round trips with dump, errors naming the field, and no half-written output.
#include "ToolRunner.h"

#include "project/Errors.h"
#include "project/Globals.h"
#include "project/InstallerTexts.h"
#include "project/Languages.h"
#include "project/MenuButton.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectFile.h"
#include "project/Streams.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <thread>

namespace velmo {

using nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

std::string DemoJsonPath()
{
    return (ExamplesDir() / "demo-disc.json").string();
}

TEST(Build, DemoDiscRoundTripsThroughDump)
{
    TTempFolder folder;
    auto first = RunSetupdat({"build", DemoJsonPath(), folder / "Setup.dat"});
    ASSERT_EQ(first.ExitCode, 0) << first.Err;

    auto dump = RunSetupdat({"dump", folder / "Setup.dat"});
    ASSERT_EQ(dump.ExitCode, 0) << dump.Err;
    // The source is kept in the tool's own layout, so dump gives it back to the byte.
    EXPECT_EQ(dump.Out, ReadFile(DemoJsonPath()));

    WriteFile(folder / "again.json", dump.Out);
    auto second = RunSetupdat({"build", folder / "again.json", folder / "Again.dat"});
    ASSERT_EQ(second.ExitCode, 0) << second.Err;
    EXPECT_EQ(ReadBytes(folder / "Again.dat"), ReadBytes(folder / "Setup.dat"));
}

// A project as the designer saves one: defaults, installation buttons with a language entry per
// button language and a seven-column table, and the standard buttons.
std::vector<std::uint8_t> DesignerFile()
{
    TProjectSettings project;
    SetProjectDefaults(project);
    auto& p = project;
    p.ProductNumber = "X-1";
    p.Title = "Scanner \xAB"
              "Deluxe\xBB";
    p.VxdFileName = "C:\\drivers\\scan.vxd";
    // Underlined, not struck out: the two must not trade places.
    p.TitleFont.Underline = true;
    p.ManualLanguages.Add(2);
    for (int i = 0; i < 2; ++i) {
        auto button = std::make_unique<TMenuButton>(btInstallation);
        button->ButtonName = "Button " + std::to_string(i);
        for (std::uint8_t code : p.ButtonLanguages.Codes())
            button->AddLanguage(code, InstallerText(code, 1), "Title \xF3", "", "");
        button->VersionStartCommands.SetColCount(7);
        button->OSDependent[1] = "1";
        button->VersionStartCommands.SetCell(6, 1, "\\setup\\xp\\setup.exe /q");
        button->DefaultStartCommands[0] = "\\setup\\common.exe";
        button->ItemIndex = i;
        p.Buttons.push_back(std::move(button));
    }
    for (auto type : {btManual, btExit}) {
        auto button = std::make_unique<TMenuButton>(type);
        for (std::uint8_t code : p.ButtonLanguages.Codes())
            button->AddLanguage(code, InstallerText(code, 2), InstallerText(code, 6), "", "");
        p.Buttons.push_back(std::move(button));
    }
    return ProjectBytes(project);
}

TEST(Build, DumpThenBuildGivesBackTheDesignersBytes)
{
    TProjectSettings project;
    TTempFolder folder;
    auto bytes = DesignerFile();
    WriteBytes(folder / "Setup.dat", bytes);

    auto dump = RunSetupdat({"dump", folder / "Setup.dat"});
    ASSERT_EQ(dump.ExitCode, 0) << dump.Err;
    const auto font = ordered_json::parse(dump.Out)["titleFont"];
    EXPECT_TRUE(font["underline"]);
    EXPECT_FALSE(font["strikeOut"]);
    WriteFile(folder / "project.json", dump.Out);
    auto build = RunSetupdat({"build", folder / "project.json", folder / "Built.dat"});

    ASSERT_EQ(build.ExitCode, 0) << build.Err;
    EXPECT_EQ(ReadBytes(folder / "Built.dat"), bytes);
}

// A record whose lists disagree in length keeps every list item through dump and build.
TEST(Build, UnevenListsSurviveTheRoundTrip)
{
    TProjectSettings project;
    SetProjectDefaults(project);
    auto button = std::make_unique<TMenuButton>(btInstallation);
    button->AddLanguage(1, "Install", "One", "", "");
    button->AddLanguage(7, "Instaluj", "Dwa", "", "");
    button->TitleTranslations.push_back("Drei");
    button->Hints.pop_back();
    button->VersionStartCommands.SetCell(0, 2, "\\spare.exe");
    project.Buttons.push_back(std::move(button));
    const auto bytes = ProjectBytes(project);
    TTempFolder folder;
    WriteBytes(folder / "Setup.dat", bytes);

    auto dump = RunSetupdat({"dump", folder / "Setup.dat"});
    ASSERT_EQ(dump.ExitCode, 0) << dump.Err;
    WriteFile(folder / "project.json", dump.Out);
    auto build = RunSetupdat({"build", folder / "project.json", folder / "Built.dat"});

    ASSERT_EQ(build.ExitCode, 0) << build.Err;
    EXPECT_EQ(ReadBytes(folder / "Built.dat"), bytes);
}

// A large table of empty spare rows dumps as its size, not as a million empty rows, and comes back.
TEST(Build, EmptySpareRowsAreKeptAsTheTablesSize)
{
    TProjectSettings project;
    SetProjectDefaults(project);
    auto button = std::make_unique<TMenuButton>(btInstallation);
    button->AddLanguage(1, "Install", "One", "", "");
    button->VersionStartCommands.SetRowCount(1000000);
    button->VersionStartCommands.SetCell(0, 2, "\\spare.exe");
    project.Buttons.push_back(std::move(button));
    const auto bytes = ProjectBytes(project);
    TTempFolder folder;
    WriteBytes(folder / "Setup.dat", bytes);

    auto dump = RunSetupdat({"dump", folder / "Setup.dat"});
    ASSERT_EQ(dump.ExitCode, 0) << dump.Err;
    EXPECT_LT(dump.Out.size(), 10000U);
    EXPECT_EQ(ordered_json::parse(dump.Out)["buttons"][0]["spareRows"].size(), 2U);
    WriteFile(folder / "project.json", dump.Out);
    auto build = RunSetupdat({"build", folder / "project.json", folder / "Built.dat"});
    ASSERT_EQ(build.ExitCode, 0) << build.Err;
    EXPECT_EQ(ReadBytes(folder / "Built.dat"), bytes);
}

// Every file of the fuzz corpus that the reader accepts (all versions, odd version texts, type bytes
// 7 and 255, codes outside the catalogues, a language listed twice, uneven lists, 0-column tables)
// builds back from its dump to exactly what writing the project read from it gives; one whose
// texts hold a zero byte is refused by build, naming the text.
TEST(Build, EveryFileTheReaderAcceptsBuildsBackFromItsDump)
{
    int accepted = 0;
    int withZero = 0;
    for (const auto& entry : fs::directory_iterator(FUZZ_CORPUS_DIR)) {
        const auto bytes = ReadBytes(entry.path().string());
        // The tool starts from the start values; so does each file here.
        TProjectSettings project;
        try {
            TMemoryStream stream(bytes);
            ReadProject(stream, project);
        } catch (const EVelmoError&) {
            continue;
        }
        const auto expected = ProjectBytes(project);
        ++accepted;

        TTempFolder folder;
        auto dump = RunSetupdat({"dump", entry.path().string()});
        ASSERT_EQ(dump.ExitCode, 0) << entry.path() << dump.Err;
        WriteFile(folder / "project.json", dump.Out);
        auto build = RunSetupdat({"build", folder / "project.json", folder / "Built.dat"});
        // The version is told, not written: a zero byte there does not matter.
        auto json = ordered_json::parse(dump.Out);
        json.erase("fileVersion");
        if (json.dump().find("\\u0000") != std::string::npos) {
            ++withZero;
            EXPECT_EQ(build.ExitCode, 2) << entry.path();
            EXPECT_NE(build.Err.find("a text cannot hold U+0000"), std::string::npos) << build.Err;
            continue;
        }
        ASSERT_EQ(build.ExitCode, 0) << entry.path() << build.Err;
        EXPECT_EQ(ReadBytes(folder / "Built.dat"), expected) << entry.path();
    }
    EXPECT_GT(accepted, 20);
    EXPECT_GT(withZero, 0);
}

struct TFaultCase {
    const char* Name;
    const char* Pointer; // where the fault is put
    ordered_json Value;  // the value put there; null removes the field
    const char* Message; // what standard error must say
};

class BuildFaults : public ::testing::TestWithParam<TFaultCase> {};

TEST_P(BuildFaults, NameTheFieldAndWriteNothing)
{
    const auto& c = GetParam();
    auto json = ordered_json::parse(ReadFile(DemoJsonPath()));
    ordered_json::json_pointer pointer(c.Pointer);
    if (c.Value.is_null())
        json[pointer.parent_pointer()].erase(pointer.back());
    else
        json[pointer] = c.Value;
    TTempFolder folder;
    WriteFile(folder / "project.json", json.dump(2));
    WriteFile(folder / "Setup.dat", "previous contents");

    auto result = RunSetupdat({"build", folder / "project.json", folder / "Setup.dat"});

    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_NE(result.Err.find(c.Message), std::string::npos) << result.Err;
    EXPECT_TRUE(ReadFile(folder / "Setup.dat") == "previous contents") << "the output was overwritten";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2)
        << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, BuildFaults,
    ::testing::Values(
        TFaultCase{"MissingField", "/buttons/1/languages/0/title", nullptr, "/buttons/1/languages/0/title: missing"},
        TFaultCase{"MissingTopField", "/acrobatReaderLocation", nullptr, "/acrobatReaderLocation: missing"},
        TFaultCase{"WrongType", "/titleFont/size", "26", "/titleFont/size: expected an integer, found string"},
        TFaultCase{"WrongTypeOfList", "/manualLanguages", "1,2", "/manualLanguages: expected an array"},
        // Codes and types are single bytes in the file: only what no byte can hold is refused.
        TFaultCase{"LanguageBeyondAByte", "/buttonLanguages/3", 256, "/buttonLanguages/3: out of range 0 to 255"},
        TFaultCase{"EntryLanguageBelowZero", "/buttons/0/languages/2/code", -1,
                   "/buttons/0/languages/2/code: out of range 0 to 255"},
        TFaultCase{"SystemBeyondAByte", "/operatingSystems/0", 300, "/operatingSystems/0: out of range 0 to 255"},
        TFaultCase{"GroupBelowZero", "/productGroup", -1, "/productGroup: out of range 0 to 255"},
        TFaultCase{"TypeBeyondAByte", "/buttons/2/type", 256, "/buttons/2/type: out of range 0 to 255"},
        TFaultCase{"TableBeyondTheCap", "/buttons/2/table/rows", 200000,
                   "/buttons/2/table/rows: the buttons' tables may have at most 1048576 cells in all"},
        // Within the cap alone, beyond it with the other buttons' tables.
        TFaultCase{"TablesBeyondTheCapTogether", "/buttons/6/table/rows", 1 << 20,
                   "/buttons/6/table/rows: the buttons' tables may have at most 1048576 cells in all"},
        TFaultCase{"NoRows", "/buttons/0/table/rows", 0, "/buttons/0/table/rows: out of range 1 to"},
        // The row a maker fills after adding a language entry without raising "rows".
        TFaultCase{"CommandInTheRowJustPastTheTable", "/buttons/0/table/rows", 11,
                   "/buttons/0/languages/11/commands/1: row 11 is outside the table of 11 rows"},
        TFaultCase{"TextWithAZeroCharacter", "/buttons/0/languages/0/title", std::string("a\0b", 3),
                   "/buttons/0/languages/0/title: a text cannot hold U+0000"},
        TFaultCase{"VxdFileNameWithItsFolder", "/vxdFileName", "C:\\drivers\\scan.vxd",
                   "/vxdFileName: the setup data file keeps only the file name"},
        TFaultCase{"HugeNumber", "/buttons/0/itemIndex", 4294967296ULL, "/buttons/0/itemIndex: out of range"},
        TFaultCase{"CharsetOutOfRange", "/titleFont/charset", 256, "/titleFont/charset: out of range 0 to 255"},
        TFaultCase{"UnknownButtonType", "/buttons/2/type", "btInstall", "/buttons/2/type: unknown button type"},
        TFaultCase{"UnknownField", "/buttons/0/tilte", "x", "/buttons/0/tilte: unknown field"},
        TFaultCase{"TextOutsideTheCodePage", "/buttons/0/languages/6/title", "\u0416",
                   "/buttons/0/languages/6/title: U+0416 is not a character of Windows-1257"},
        TFaultCase{"CommandsNotOnePerColumn", "/buttons/0/languages/0/commands", ordered_json::array({"\\a.exe"}),
                   "/buttons/0/languages/0/commands: expected 7 commands"}),
    [](const auto& info) { return std::string(info.param.Name); });

std::string Repeated(const std::string& piece, std::size_t times)
{
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// "\"k0\": 0, \"k1\": 0, ..." with `count` fields.
std::string FieldsText(int count)
{
    std::string text;
    for (int k = 0; k < count; ++k)
        text += (k ? ", \"k" : "\"k") + std::to_string(k) + "\": 0";
    return text;
}

// Text that a parser or a writer would choke on: each refused with where it goes wrong.
TEST(Build, HostileJsonTextIsRefusedWithItsPath)
{
    TProjectSettings project;
    const std::string demo = ReadFile(DemoJsonPath());
    struct TCase {
        const char* Name;
        std::string Text;
        const char* Message;
    } cases[] = {
        {"deep nesting", std::string(100000, '['),
         "/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0: "
         "nested deeper than 32 levels"},
        // The second would win unseen, even after a wrongly typed first.
        {"key given twice", "{\"productNumber\": 1200, \"productNumber\": \"VS1200\"}",
         "/productNumber: given twice in one object"},
        {"key given twice deeper", "{\"titleFont\": {\"name\": \"Arial\", \"name\": \"Tahoma\"}}",
         "/titleFont/name: given twice in one object"},
        {"larger than a project can be", demo + std::string(17 << 20, ' '), "may hold at most 16 MiB"},
        // Exactly one level too deep, inside an object: the path names the key and 31 levels.
        {"33 levels", "{\"x\": " + std::string(32, '[') + std::string(32, ']') + "}",
         "project.json: /x/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0: nested deeper than 32 levels"},
        {"32 levels are read", "{\"x\": " + std::string(31, '[') + std::string(31, ']') + "}",
         "project.json: /productNumber: missing"},
        // Refused as they are read, before the rest is built.
        {"more values than a project holds", "{\"buttons\": [" + Repeated("0,", 2u << 20) + "0]}",
         "project.json: /buttons/2097150: a project's JSON may hold at most 2097152 values in all"},
        {"more fields than any object has", "{" + FieldsText(65) + "}",
         "project.json: /k64: an object of a project has at most 64 fields"},
    };
    for (const auto& c : cases) {
        TTempFolder folder;
        WriteFile(folder / "project.json", c.Text);
        auto result = RunSetupdat({"build", folder / "project.json", folder / "Setup.dat"});
        EXPECT_EQ(result.ExitCode, 2) << c.Name;
        EXPECT_NE(result.Err.find(c.Message), std::string::npos) << c.Name << ": " << result.Err;
        EXPECT_FALSE(fs::exists(folder / "Setup.dat")) << c.Name;
    }
}

// The cap on the cells of all tables is exact: 1,048,576 cells build, one more does not. And a
// project whose JSON is within its cap but whose file would be larger than a disc menu's file may
// be is refused by the size of the file.
TEST(Build, TheCapsAreExact)
{
    TTempFolder folder;
    auto json = ordered_json::parse(ReadFile(DemoJsonPath()));
    long long others = 0;
    for (std::size_t b = 0; b + 1 < json["buttons"].size(); ++b)
        others += json["buttons"][b]["table"]["columns"].get<long long>() *
                  json["buttons"][b]["table"]["rows"].get<long long>();
    auto& last = json["buttons"].back();
    ASSERT_EQ(last["table"]["columns"], 1);
    for (const long long extra : {0, 1}) {
        last["table"]["rows"] = (1LL << 20) - others + extra;
        WriteFile(folder / "cells.json", json.dump());
        auto result = RunSetupdat({"build", folder / "cells.json", folder / "Cells.dat"});
        EXPECT_EQ(result.ExitCode, extra ? 2 : 0) << extra << ": " << result.Err;
        if (extra) {
            EXPECT_NE(result.Err.find("the buttons' tables may have at most 1048576 cells in all"), std::string::npos)
                << result.Err;
        }
    }

    // One table of 1024 x 1024 cells of twelve letters: 15 MiB of JSON, a file of just over 16 MiB.
    auto big = ordered_json::parse(ReadFile(DemoJsonPath()));
    auto button = big["buttons"][0];
    button["table"] = {{"columns", 1024}, {"rows", 1024}};
    const ordered_json row(std::vector<std::string>(1024, std::string(12, 'a')));
    for (auto& language : button["languages"])
        language["commands"] = row;
    button["spareRows"] = ordered_json::array();
    for (std::size_t r = button["languages"].size(); r < 1024; ++r)
        button["spareRows"].push_back(row);
    big["buttons"] = ordered_json::array({button});
    WriteFile(folder / "big.json", big.dump());
    auto result = RunSetupdat({"build", folder / "big.json", folder / "Big.dat"});
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_NE(result.Err.find("bytes; a disc menu's file may hold at most 16 MiB"), std::string::npos) << result.Err;
    EXPECT_FALSE(fs::exists(folder / "Big.dat"));
}

// "fileVersion" tells what a dump was made from; a built file is version "7" with it or without.
TEST(Build, TheFileVersionMayBeLeftOut)
{
    TProjectSettings project;
    TTempFolder folder;
    auto json = ordered_json::parse(ReadFile(DemoJsonPath()));
    json.erase("fileVersion");
    WriteFile(folder / "project.json", json.dump());
    ASSERT_EQ(RunSetupdat({"build", folder / "project.json", folder / "Setup.dat"}).ExitCode, 0);
    ASSERT_EQ(RunSetupdat({"build", DemoJsonPath(), folder / "Demo.dat"}).ExitCode, 0);
    EXPECT_EQ(ReadBytes(folder / "Setup.dat"), ReadBytes(folder / "Demo.dat"));
}

// What is not a file is no source, and no target: nothing waits on a FIFO or replaces a device.
TEST(Build, SourcesAndTargetsThatAreNoFilesAreNamed)
{
    TTempFolder folder;
    fs::create_directory(folder / "folder");
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    struct TCase {
        std::vector<std::string> Args;
        std::string Message;
    } cases[] = {
        {{"build", folder / "folder", folder / "Setup.dat"}, folder / "folder: it is a folder, not a file"},
        {{"build", "/dev/zero", folder / "Setup.dat"}, "/dev/zero: it is a device, not a file"},
        {{"build", folder / "fifo", folder / "Setup.dat"}, folder / "fifo: it is a FIFO, not a file"},
        {{"dump", folder / "folder"}, folder / "folder: it is a folder, not a file"},
        {{"dump", "/dev/zero"}, "/dev/zero: it is a device, not a file"},
        {{"build", DemoJsonPath(), folder / "fifo"}, "Cannot create file \"" + folder / "fifo\". it is a FIFO"},
        {{"build", DemoJsonPath(), folder / "folder"}, "Cannot create file \"" + folder / "folder\". it is a folder"},
    };
    for (const auto& c : cases) {
        auto result = RunSetupdat(c.Args);
        EXPECT_EQ(result.ExitCode, 2) << c.Message;
        EXPECT_NE(result.Err.find(c.Message), std::string::npos) << result.Err;
    }
    EXPECT_EQ(fs::status(folder / "fifo").type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_empty(folder / "folder"));
    EXPECT_FALSE(fs::exists(folder / "Setup.dat"));
}

// A build stopped by Ctrl+C or a polite kill while it writes leaves the earlier file and no part.
TEST(Build, KilledBuildsLeaveNoTemporaryFile)
{
    TProjectSettings project;
    TTempFolder folder;
    // Large enough that the file takes a while to write.
    auto json = ordered_json::parse(ReadFile(DemoJsonPath()));
    for (auto& entry : json["buttons"][0]["languages"])
        entry["hint"] = std::string(1 << 20, 'h');
    WriteFile(folder / "project.json", json.dump());
    ASSERT_EQ(RunSetupdat({"build", folder / "project.json", folder / "whole.dat"}).ExitCode, 0);
    const std::string built = ReadFile(folder / "whole.dat");
    fs::remove(folder / "whole.dat");
    WriteFile(folder / "Setup.dat", "earlier");
    int stopped = 0;
    for (int run = 0; run < 20 && stopped < 4; ++run) {
        const pid_t child = StartSetupdat({"build", folder / "project.json", folder / "Setup.dat"});
        // Stopped as soon as its temporary file is there.
        bool writing = false;
        for (int i = 0; i < 20000 && !writing; ++i) {
            for (const auto& entry : fs::directory_iterator(folder.Path()))
                writing = writing || entry.path().extension() == ".tmp";
            if (!writing)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        kill(child, run % 2 ? SIGTERM : SIGINT);
        const int status = WaitForExit(child);
        if (!writing || status == 0)
            continue; // finished before it was seen writing
        ++stopped;
        EXPECT_EQ(status, 130);
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            EXPECT_TRUE(entry.path().filename() == "project.json" || entry.path().filename() == "Setup.dat")
                << entry.path();
        // A signal that lands just after the rename finds the build done: the whole new file.
        const std::string left = ReadFile(folder / "Setup.dat");
        EXPECT_TRUE(left == "earlier" || left == built) << left.size() << " bytes";
    }
    EXPECT_GT(stopped, 0) << "no build was caught while writing";
}

TEST(Build, RunningOutOfMemoryIsAMessageNotAnAbort)
{
    TProjectSettings project;
#ifdef VELMO_SANITIZED
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space: a limit on it stops the program first";
#endif
    TTempFolder folder;
    auto json = ordered_json::parse(ReadFile(DemoJsonPath()));
    for (auto& entry : json["buttons"][0]["languages"])
        entry["hint"] = std::string(1 << 20, 'h');
    WriteFile(folder / "project.json", json.dump());

    auto result = RunProgram(
        {"prlimit", "--as=30000000", "--", SETUPDAT_PATH, "build", folder / "project.json", folder / "x.dat"});

    EXPECT_EQ(result.ExitCode, 2) << result.Err;
    EXPECT_NE(result.Err.find("setupdat: out of memory"), std::string::npos) << result.Err;
    EXPECT_FALSE(fs::exists(folder / "x.dat"));
}

TEST(Build, MalformedJsonIsReported)
{
    TProjectSettings project;
    TTempFolder folder;
    WriteFile(folder / "project.json", "{\"fileVersion\": ");
    auto result = RunSetupdat({"build", folder / "project.json", folder / "Setup.dat"});
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_NE(result.Err.find("Error reading file " + folder / "project.json"), std::string::npos) << result.Err;
    EXPECT_FALSE(fs::exists(folder / "Setup.dat"));
}

TEST(Build, MissingTargetFolderIsReported)
{
    TTempFolder folder;
    auto result = RunSetupdat({"build", DemoJsonPath(), folder / "no/such/Setup.dat"});
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_NE(result.Err.find("Cannot create file"), std::string::npos) << result.Err;
}

} // namespace

} // namespace velmo
