// setupdat build: round trips with dump, errors naming the field, and no half-written output.
#include "ToolRunner.h"

#include "project/uErrors.h"
#include "project/uGlobals.h"
#include "project/uInstallerTexts.h"
#include "project/uLanguages.h"
#include "project/uMenuButton.h"
#include "project/uProjectDefaults.h"
#include "project/uProjectFile.h"
#include "project/uStreams.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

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
    ASSERT_EQ(first.exitCode, 0) << first.err;

    auto dump = RunSetupdat({"dump", folder / "Setup.dat"});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    // The source is kept in the tool's own layout, so dump gives it back to the byte.
    EXPECT_EQ(dump.out, ReadFile(DemoJsonPath()));

    WriteFile(folder / "again.json", dump.out);
    auto second = RunSetupdat({"build", folder / "again.json", folder / "Again.dat"});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(ReadBytes(folder / "Again.dat"), ReadBytes(folder / "Setup.dat"));
}

// A project as the designer saves one: defaults, installation buttons with a language entry per
// button language and a seven-column table, and the standard buttons.
std::vector<std::uint8_t> DesignerFile()
{
    CreateProjectObjects();
    SetProjectDefaults();
    auto& p = Project();
    p.ProductNumber = "X-1";
    p.Title = "Scanner \xAB"
              "Deluxe\xBB";
    p.VxdFileName = "C:\\drivers\\scan.vxd";
    p.ManualLanguages->Add(2);
    for (int i = 0; i < 2; ++i) {
        auto button = std::make_unique<TMenuButton>(btInstallation);
        button->ButtonName = "Button " + std::to_string(i);
        for (std::uint8_t code : p.ButtonLanguages->Codes())
            button->AddLanguage(code, InstallerText(code, 1), "Title \xF3", "", "");
        button->VersionStartCommands.SetColCount(7);
        button->OSDependent[1] = "1";
        button->VersionStartCommands.SetCell(6, 1, "\\setup\\xp\\setup.exe /q");
        button->DefaultStartCommands[0] = "\\setup\\common.exe";
        button->ItemIndex = i;
        p.Buttons->push_back(std::move(button));
    }
    for (auto type : {btManual, btExit}) {
        auto button = std::make_unique<TMenuButton>(type);
        for (std::uint8_t code : p.ButtonLanguages->Codes())
            button->AddLanguage(code, InstallerText(code, 2), InstallerText(code, 6), "", "");
        p.Buttons->push_back(std::move(button));
    }
    return TakeProjectBytes();
}

TEST(Build, DumpThenBuildGivesBackTheDesignersBytes)
{
    TTempFolder folder;
    auto bytes = DesignerFile();
    WriteBytes(folder / "Setup.dat", bytes);

    auto dump = RunSetupdat({"dump", folder / "Setup.dat"});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    WriteFile(folder / "project.json", dump.out);
    auto build = RunSetupdat({"build", folder / "project.json", folder / "Built.dat"});

    ASSERT_EQ(build.exitCode, 0) << build.err;
    EXPECT_EQ(ReadBytes(folder / "Built.dat"), bytes);
}

// A record whose lists disagree in length keeps every list item through dump and build.
TEST(Build, UnevenListsSurviveTheRoundTrip)
{
    CreateProjectObjects();
    SetProjectDefaults();
    auto button = std::make_unique<TMenuButton>(btInstallation);
    button->AddLanguage(1, "Install", "One", "", "");
    button->AddLanguage(7, "Instaluj", "Dwa", "", "");
    button->TitleTranslations.push_back("Drei");
    button->Hints.pop_back();
    button->VersionStartCommands.SetCell(0, 2, "\\spare.exe");
    Project().Buttons->push_back(std::move(button));
    const auto bytes = TakeProjectBytes();
    TTempFolder folder;
    WriteBytes(folder / "Setup.dat", bytes);

    auto dump = RunSetupdat({"dump", folder / "Setup.dat"});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    WriteFile(folder / "project.json", dump.out);
    auto build = RunSetupdat({"build", folder / "project.json", folder / "Built.dat"});

    ASSERT_EQ(build.exitCode, 0) << build.err;
    EXPECT_EQ(ReadBytes(folder / "Built.dat"), bytes);
}

// Every file of the fuzz corpus that the reader accepts (all versions, odd version texts, type bytes
// 7 and 255, codes outside the catalogues, a language listed twice, uneven lists, 0-column tables)
// builds back from its dump to exactly what writing the project read from it gives.
TEST(Build, EveryFileTheReaderAcceptsBuildsBackFromItsDump)
{
    int accepted = 0;
    for (const auto& entry : fs::directory_iterator(FUZZ_CORPUS_DIR)) {
        const auto bytes = ReadBytes(entry.path().string());
        // The tool starts from the start values; so does each file here.
        ResetProjectSettings();
        CreateProjectObjects();
        try {
            TMemoryStream stream(bytes);
            ReadProject(stream);
        } catch (const EVelmoError&) {
            FreeProjectObjects();
            continue;
        }
        const auto expected = TakeProjectBytes();
        ++accepted;

        TTempFolder folder;
        auto dump = RunSetupdat({"dump", entry.path().string()});
        ASSERT_EQ(dump.exitCode, 0) << entry.path() << dump.err;
        WriteFile(folder / "project.json", dump.out);
        auto build = RunSetupdat({"build", folder / "project.json", folder / "Built.dat"});
        ASSERT_EQ(build.exitCode, 0) << entry.path() << build.err;
        EXPECT_EQ(ReadBytes(folder / "Built.dat"), expected) << entry.path();
    }
    EXPECT_GT(accepted, 20);
}

struct TFaultCase {
    const char* name;
    const char* pointer; // where the fault is put
    ordered_json value;  // the value put there; null removes the field
    const char* message; // what standard error must say
};

class BuildFaults : public ::testing::TestWithParam<TFaultCase> {};

TEST_P(BuildFaults, NameTheFieldAndWriteNothing)
{
    const auto& c = GetParam();
    auto json = ordered_json::parse(ReadFile(DemoJsonPath()));
    ordered_json::json_pointer pointer(c.pointer);
    if (c.value.is_null())
        json[pointer.parent_pointer()].erase(pointer.back());
    else
        json[pointer] = c.value;
    TTempFolder folder;
    WriteFile(folder / "project.json", json.dump(2));
    WriteFile(folder / "Setup.dat", "previous contents");

    auto result = RunSetupdat({"build", folder / "project.json", folder / "Setup.dat"});

    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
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
        TFaultCase{"TableBeyondAGigabyte", "/buttons/2/table/rows", 1 << 28, "/buttons/2/table/rows: the table may"},
        TFaultCase{"HugeNumber", "/buttons/0/itemIndex", 4294967296ULL, "/buttons/0/itemIndex: out of range"},
        TFaultCase{"CharsetOutOfRange", "/titleFont/charset", 256, "/titleFont/charset: out of range 0 to 255"},
        TFaultCase{"UnknownButtonType", "/buttons/2/type", "btInstall", "/buttons/2/type: unknown button type"},
        TFaultCase{"UnknownField", "/buttons/0/tilte", "x", "/buttons/0/tilte: unknown field"},
        TFaultCase{"TextOutsideTheCodePage", "/buttons/0/languages/6/title", "\u0416",
                   "/buttons/0/languages/6/title: U+0416 is not a character of Windows-1257"},
        TFaultCase{"CommandsNotOnePerColumn", "/buttons/0/languages/0/commands", ordered_json::array({"\\a.exe"}),
                   "/buttons/0/languages/0/commands: expected 7 commands"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Build, MalformedJsonIsReported)
{
    TTempFolder folder;
    WriteFile(folder / "project.json", "{\"fileVersion\": ");
    auto result = RunSetupdat({"build", folder / "project.json", folder / "Setup.dat"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("Error reading file " + folder / "project.json"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(folder / "Setup.dat"));
}

TEST(Build, MissingTargetFolderIsReported)
{
    TTempFolder folder;
    auto result = RunSetupdat({"build", DemoJsonPath(), folder / "no/such/Setup.dat"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("Error writing file"), std::string::npos) << result.err;
}

} // namespace
