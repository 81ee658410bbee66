// setupdat check: the demo disc is complete; a copy with one program removed and one manual
// misspelt fails with exactly those two problems; bad discs end with status 2.
#include "ToolRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace velmo {

namespace fs = std::filesystem;

namespace {

// A copy of the demo disc with its setup data file built from the JSON source.
class DemoDiscCheck : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test and runs this first, so a test may
    // delete, rename or rewrite files in its copy without touching the examples or another test.
    void SetUp() override
    {
        // The target folder does not exist yet, so the copy creates it. Without the recursive
        // option the subfolders that hold the programs and manuals would be left behind.
        fs::copy(ExamplesDir() / "disc", disc, fs::copy_options::recursive);
        // The data file goes into the root of the copy, where the check looks for it. Tests that
        // need other data run build again with this same target and so replace it.
        auto build = RunSetupdat({"build", (ExamplesDir() / "demo-disc.json").string(), (disc / "Setup.dat").string()});
        // A fatal failure inside SetUp makes GoogleTest skip the test body, so no test runs the
        // check against a disc whose data file was not built.
        ASSERT_EQ(build.ExitCode, 0) << build.Err;
    }

    // Splits a report into lines without their newlines. A newline at the very end adds no empty
    // line, so "a\nb\n" gives two entries and an empty text gives none. The tests rely on this
    // when they count findings plus one summary line.
    std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // Must stay declared before the disc path: members are initialised in order of declaration,
    // and the path below is formed from this folder.
    TTempFolder folder;
    fs::path disc = folder.Path() / "disc";
};

TEST_F(DemoDiscCheck, IsComplete)
{
    auto result = RunSetupdat({"check", disc.string()});

    EXPECT_EQ(result.ExitCode, 0) << result.Out << result.Err;
    ASSERT_EQ(Lines(result.Out).size(), 1u) << result.Out;
    // A search backwards from position 0 can match only at position 0, so this asks whether the
    // line starts with the text. What follows the colon is left open.
    EXPECT_EQ(result.Out.rfind("The disc is complete: ", 0), 0u) << result.Out;
}

TEST_F(DemoDiscCheck, MissingProgramAndMisspeltManualAreExactlyTheTwoProblems)
{
    // Used only by the Polish entry of the driver button on Windows XP.
    fs::remove(disc / "Driver" / "WinXP" / "PL" / "Setup.exe");
    // The file is still on the disc, but under a name that no command uses. The check reports the
    // name it looked for and says nothing of the extra file, so this gives one finding and not
    // two.
    fs::rename(disc / "manual" / "VS1200_de.pdf", disc / "manual" / "VS1200_ed.pdf");

    auto result = RunSetupdat({"check", disc.string()});

    // Status 1 means that the check ran and found problems. Status 2 is kept for a disc or a
    // command line it could not work with.
    EXPECT_EQ(result.ExitCode, 1);
    auto lines = Lines(result.Out);
    // Two findings and the summary. This has to be an ASSERT, since the lines below index the
    // vector and would read past its end if the report were shorter.
    ASSERT_EQ(lines.size(), 3u) << result.Out;
    // The finding shows the path as the command writes it, in capitals, while the file on the disc
    // was Driver/WinXP/PL/Setup.exe. The untouched disc counts as complete with the same
    // difference, so names are matched without regard to case.
    EXPECT_EQ(lines[0], R"(program \DRIVER\WINXP\PL\SETUP.EXE is missing: "Scanner driver" in Polski on Windows XP)");
    EXPECT_EQ(lines[1], R"(manual \manual\VS1200_de.pdf is missing: "Read manual" in Deutsch)");
    EXPECT_EQ(lines[2].rfind("2 problems, the disc is incomplete: ", 0), 0u) << lines[2];
}

TEST_F(DemoDiscCheck, JsonReportNamesTheSameProblems)
{
    fs::remove(disc / "Driver" / "WinXP" / "PL" / "Setup.exe");
    fs::rename(disc / "manual" / "VS1200_de.pdf", disc / "manual" / "VS1200_ed.pdf");

    // The option stands before the folder here and after it in other tests; the tool takes both
    // orders.
    auto result = RunSetupdat({"check", "--json", disc.string()});

    EXPECT_EQ(result.ExitCode, 1);
    // Standard output must hold the JSON document and nothing else. A stray line of text would
    // make the parser throw, which GoogleTest reports as a failure.
    auto json = nlohmann::json::parse(result.Out);
    EXPECT_EQ(json["complete"], false);
    ASSERT_EQ(json["problems"].size(), 2u);
    const auto& program = json["problems"][0];
    EXPECT_EQ(program["kind"], "program");
    ASSERT_EQ(program["places"].size(), 1u);
    // Buttons are given by their position from 0, languages and systems by their code: 7 is Polski
    // and 6 is Windows XP in the text report of the same damage.
    EXPECT_EQ(program["places"][0]["button"], 0);
    EXPECT_EQ(program["places"][0]["buttonName"], "Scanner driver");
    EXPECT_EQ(program["places"][0]["language"], 7);
    EXPECT_EQ(program["places"][0]["systems"], nlohmann::json::array({6}));
    EXPECT_EQ(program["missing"], "\\DRIVER\\WINXP\\PL\\SETUP.EXE");
    const auto& manual = json["problems"][1];
    EXPECT_EQ(manual["kind"], "manual");
    EXPECT_EQ(manual["places"][0]["language"], 2);
    // A manual is chosen by language alone, so its place carries an empty list of systems. The
    // list is there all the same, and a consumer can read it without testing for the key.
    EXPECT_TRUE(manual["places"][0]["systems"].empty());
    EXPECT_EQ(manual["missing"], "\\manual\\VS1200_de.pdf");
}

// Also with a second manual button, which opens the same files.
TEST_F(DemoDiscCheck, MissingAcrobatReaderAndManualAreReportedOnce)
{
    // The ordered JSON type keeps the keys in the order of the source file, so the edited project
    // differs from the demo in the changed places alone.
    auto json = nlohmann::ordered_json::parse(ReadFile((ExamplesDir() / "demo-disc.json").string()));
    // The copy of button 3 goes in at index 4, right behind the original, so two buttons of the
    // same name now need the same reader and the same manuals.
    json["buttons"].insert(json["buttons"].begin() + 4, json["buttons"][3]);
    WriteFile(folder / "two-manuals.json", json.dump());
    // Overwrites the data file that SetUp built; the check must see the project with both manual
    // buttons.
    ASSERT_EQ(RunSetupdat({"build", folder / "two-manuals.json", (disc / "Setup.dat").string()}).ExitCode, 0);
    fs::remove_all(disc / "Acrobat" / "Reader");
    fs::remove(disc / "manual" / "VS1200_fr.pdf");

    auto result = RunSetupdat({"check", disc.string()});

    EXPECT_EQ(result.ExitCode, 1);
    auto lines = Lines(result.Out);
    // Two missing things and the summary. Were the buttons reported apart, there would be four
    // findings and five lines.
    ASSERT_EQ(lines.size(), 3u) << result.Out;
    // No language is named, unlike in the manual's finding: the reader is needed by the button as
    // a whole. The shared button name appears once although two buttons carry it.
    EXPECT_EQ(lines[0], R"(Acrobat Reader \ACROBAT\READER\ACRORD32.EXE is missing: "Read manual")");
    // The two escapes are the UTF-8 bytes of the c with cedilla. They stand in a literal of their
    // own because a raw string does not read escapes, and because the "a" that follows is a hex
    // digit and would be taken into the second escape.
    EXPECT_EQ(lines[1],
              std::string(R"(manual \manual\VS1200_fr.pdf is missing: "Read manual" in Fran)") + "\xC3\xA7" + "ais");
}

// A missing file is one finding, naming each button and language that needs it, and the systems
// only where the command depends on them.
TEST_F(DemoDiscCheck, OneFindingPerMissingFileWithThePlacesThatNameIt)
{
    // Removed in the opposite order to the buttons. The report still puts the driver first, so
    // findings follow the project and not the order of the damage.
    fs::remove(disc / "Software" / "Imaging" / "Setup.exe");
    fs::remove(disc / "Driver" / "Win9x" / "Setup.exe");

    auto result = RunSetupdat({"check", disc.string()});

    EXPECT_EQ(result.ExitCode, 1);
    auto lines = Lines(result.Out);
    ASSERT_EQ(lines.size(), 3u) << result.Out;
    // One line stands for 36 places: twelve languages on three systems. Polski is among them
    // because its own driver path is used on Windows XP alone, while on these systems it shares
    // this program.
    EXPECT_EQ(lines[0], R"(program \DRIVER\WIN9X\SETUP.EXE is missing: "Scanner driver" in English, Deutsch, )"
                        R"(Français, Italiano, Español, Nederlands, Polski, Português, Dansk, Svensk, )"
                        R"(Norsk, Suomen on Windows 95, Windows 98, Windows Millennium)");
    // The imaging button starts the same program on each system, so the finding ends after the
    // languages.
    EXPECT_EQ(lines[1], R"(program \SOFTWARE\IMAGING\SETUP.EXE is missing: "Imaging suite" in English, Deutsch, )"
                        R"(Français, Italiano, Español, Nederlands, Polski, Português, Dansk, Svensk, )"
                        R"(Norsk, Suomen)");
}

// A language entry without a command where others have one is a note: the installer offers the
// languages that have one, and the disc is complete. A system that no entry has a command for is
// no finding.
TEST_F(DemoDiscCheck, LanguagesWithoutACommandWhereOthersHaveOne)
{
    auto json = nlohmann::ordered_json::parse(ReadFile((ExamplesDir() / "demo-disc.json").string()));
    json["buttons"][0]["languages"][0]["commands"][3] = "";    // the driver in English on Windows 2000
    json["buttons"][1]["languages"][2]["defaultCommand"] = ""; // the imaging suite in French
    WriteFile(folder / "gaps.json", json.dump());
    ASSERT_EQ(RunSetupdat({"build", folder / "gaps.json", (disc / "Setup.dat").string()}).ExitCode, 0);

    auto result = RunSetupdat({"check", disc.string()});

    // A note does not count as a problem: the status stays 0 and the summary still calls the disc
    // complete.
    EXPECT_EQ(result.ExitCode, 0) << result.Out;
    auto lines = Lines(result.Out);
    ASSERT_EQ(lines.size(), 2u) << result.Out;
    // Both gaps share one note line, parted by a semicolon. The first names a system because the
    // gap is in one column; the second does not, because the default command is missing.
    EXPECT_EQ(lines[0], R"(note: no start command for "Scanner driver" in English on Windows 2000; "Imaging suite" )"
                        R"(in Français (other languages have one there, and the installer offers those))");
    EXPECT_NE(lines[1].find("The disc is complete: "), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find(", 1 note."), std::string::npos) << lines[1];
}

// A project with the newer Windows columns is shown what each Windows starts, and warned where a
// newer Windows takes a column of old and where a program named for one processor starts on
// another; the warnings leave the disc complete. A project of the columns of old sees none of it.
TEST_F(DemoDiscCheck, WhatEachWindowsStarts)
{
    // Runs before the project is changed, on the data file from SetUp, to show that a project
    // without the newer columns gets no such listing.
    auto old = RunSetupdat({"check", disc.string()});
    EXPECT_EQ(old.Out.find(" starts on "), std::string::npos) << old.Out;

    auto json = nlohmann::ordered_json::parse(ReadFile((ExamplesDir() / "demo-disc.json").string()));
    // The demo's seven systems stay in front and two are added, which makes nine columns. The
    // commands of a language are matched to this list by position.
    json["operatingSystems"] = {0, 1, 2, 3, 4, 5, 6, 10, 16};
    for (std::size_t b = 0; b < json["buttons"].size(); ++b) {
        auto& button = json["buttons"][b];
        // Other button types are left alone; the table of commands that has to grow belongs to
        // installation buttons.
        if (button["type"] != "btInstallation")
            continue;
        // Has to agree with the nine systems above and with the two commands added to each
        // language below.
        button["table"]["columns"] = 9;
        for (auto& language : button["languages"]) {
            // The order of these two calls must follow the two systems added at the end of the
            // list. Buttons other than the first get empty commands, which keep their rows as long
            // as the table is wide.
            language["commands"].push_back(b == 0 ? "\\Driver\\X64\\Setup.exe" : "");
            language["commands"].push_back(b == 0 ? "\\Driver\\ARM64\\Setup.exe" : "");
        }
    }
    // Both programs have to exist, or they would be reported as missing and the status would be 1
    // instead of 0.
    for (const char* processor : {"X64", "ARM64"}) {
        fs::create_directories(disc / "Driver" / processor);
        WriteFile((disc / "Driver" / processor / "Setup.exe").string(), "MZ");
    }
    WriteFile(folder / "newer.json", json.dump());
    ASSERT_EQ(RunSetupdat({"build", folder / "newer.json", (disc / "Setup.dat").string()}).ExitCode, 0);

    auto result = RunSetupdat({"check", disc.string()});

    EXPECT_EQ(result.ExitCode, 0) << result.Out;
    // Languages that start the same programs everywhere share one listing. Eleven are named here:
    // Polski is left out because it has its own Windows XP program. Windows Vista, 7 and 8 have no
    // column in this project, so they appear beside Windows XP with its command.
    for (const std::string& expected : {
             std::string("\"Scanner driver\" in English, Deutsch, Français, Italiano, Español, Nederlands, Português, "
                         "Dansk, Svensk, Norsk, Suomen starts on Windows 95, Windows 98, Windows Millennium: "
                         "\\DRIVER\\WIN9X\\SETUP.EXE; Windows NT: \\DRIVER\\NT4\\SETUP.EXE; Windows 2000: "
                         "\\DRIVER\\WIN2000\\SETUP.EXE; Windows XP, Windows Vista, Windows 7, Windows 8 / 8.1: "
                         "\\DRIVER\\WINXP\\SETUP.EXE; Windows 10 x86, Windows 10 x64, Windows 10 ARM64, Windows 11 "
                         "x64: \\Driver\\X64\\Setup.exe; Windows 11 ARM64: \\Driver\\ARM64\\Setup.exe\n"),
             std::string("warning: Windows 7 takes the \"Windows XP\" column, written for an older Windows: the "
                         "project has no column for it\n"),
             std::string("warning: \\Driver\\X64\\Setup.exe, whose path names x64, starts on Windows 10 ARM64: "
                         "\"Scanner driver\" in English, Deutsch,"),
             std::string("warning: \\Driver\\X64\\Setup.exe, whose path names x64, starts on Windows 10 x86: "),
         })
        EXPECT_NE(result.Out.find(expected), std::string::npos) << expected << "\n" << result.Out;
    // The listing names Windows 11 x64 too, but behind other systems, so this exact text could
    // come only from a processor warning.
    EXPECT_EQ(result.Out.find("starts on Windows 11 x64"), std::string::npos) << "no warning where the processor fits";
    auto asJson = nlohmann::json::parse(RunSetupdat({"check", disc.string(), "--json"}).Out);
    EXPECT_EQ(asJson["systems"].size(), 4u);
}

// Values that `build` takes, as the reader does, but that the installer cannot act on.
TEST_F(DemoDiscCheck, ValuesOutsideTheCataloguesAreReported)
{
    auto json = nlohmann::ordered_json::parse(ReadFile((ExamplesDir() / "demo-disc.json").string()));
    // Four values are changed, but five problems are expected, because the unknown product group
    // breaks two rules: it is in neither the catalogue nor the designer's list.
    json["productGroup"] = 9;
    // Entry 0 already has code 1, so entry 1 becomes the duplicate, and the finding points at the
    // later entry.
    json["buttons"][1]["languages"][1]["code"] = 1;
    json["buttons"][1]["languages"][2]["code"] = 200;
    // The source files give the type by name; a number is accepted as well, which is how a type
    // without a name gets into the data file.
    json["buttons"][5]["type"] = 7;
    WriteFile(folder / "odd.json", json.dump());
    auto build = RunSetupdat({"build", folder / "odd.json", (disc / "Setup.dat").string()});
    ASSERT_EQ(build.ExitCode, 0) << build.Err;

    auto result = RunSetupdat({"check", disc.string()});

    EXPECT_EQ(result.ExitCode, 1);
    auto lines = Lines(result.Out);
    // Five problems and the summary. The findings come in the order of the project: product group
    // first, then the buttons by index.
    ASSERT_EQ(lines.size(), 6u) << result.Out;
    // Such findings start with a JSON pointer to the value, so the place can be found in the
    // project source.
    EXPECT_EQ(lines[0], "/productGroup: product group 9 is not in the catalogue");
    EXPECT_EQ(lines[1], "/productGroup: product group 9 is not in the product-group list: the designer cannot save it");
    EXPECT_EQ(
        lines[2],
        R"(/buttons/1/languages/1/code "Imaging suite": language 1 is listed twice: only its first entry is used)");
    EXPECT_EQ(lines[3], R"(/buttons/1/languages/2/code "Imaging suite": language 200 is not in the catalogue)");
    EXPECT_EQ(lines[4],
              R"(/buttons/5/type "www.velmo.com": button type 7 does nothing when clicked, and the designer drops it)");
    EXPECT_EQ(lines[5].rfind("5 problems, ", 0), 0u) << lines[5];

    // The JSON report keeps the order of the text report, so the button type is again the fifth
    // problem, at index 4.
    auto report = nlohmann::json::parse(RunSetupdat({"check", "--json", disc.string()}).Out);
    ASSERT_EQ(report["problems"].size(), 5u);
    EXPECT_EQ(report["problems"][4]["kind"], "value");
    EXPECT_EQ(report["problems"][4]["path"], "/buttons/5/type");
    EXPECT_EQ(report["problems"][4]["places"][0]["button"], 5);
}

// Both ends of each catalogue the check applies are in it; one past the end is not.
TEST_F(DemoDiscCheck, CatalogueBoundsAreInclusive)
{
    // One row changes one value of the demo project. The pointer must name an element that exists:
    // /buttonLanguages/11 is the last of twelve languages.
    struct TCase {
        const char* Pointer;
        int Value;
        const char* Finding; // empty: the disc stays complete
    } cases[] = {
        {"/productGroup", 0, ""},
        {"/productGroup", 4, ""},
        {"/productGroup", 5, "/productGroup: product group 5 is not in the catalogue"},
        {"/operatingSystems/0", 16, ""},
        {"/operatingSystems/0", 17, "/operatingSystems/0: operating system 17 is not in the catalogue"},
        {"/buttonLanguages/0", 0, "/buttonLanguages/0: language 0 is not in the catalogue"},
        {"/buttonLanguages/11", 13, "/buttonLanguages/11: language 13 is not in the catalogue"},
    };
    // The source is read anew for each row, so a change made for one row does not carry over into
    // the next.
    for (const auto& c : cases) {
        auto json = nlohmann::ordered_json::parse(ReadFile((ExamplesDir() / "demo-disc.json").string()));
        json[nlohmann::ordered_json::json_pointer(c.Pointer)] = c.Value;
        WriteFile(folder / "bound.json", json.dump());
        ASSERT_EQ(RunSetupdat({"build", folder / "bound.json", (disc / "Setup.dat").string()}).ExitCode, 0);

        auto result = RunSetupdat({"check", disc.string()});

        if (*c.Finding) {
            EXPECT_EQ(result.ExitCode, 1) << c.Pointer << " " << c.Value;
            // Searches the report instead of counting lines, because one value can give more than
            // one finding, as product group 9 does in the test above.
            EXPECT_NE(result.Out.find(c.Finding), std::string::npos) << result.Out;
        } else {
            EXPECT_EQ(result.ExitCode, 0) << c.Pointer << " " << c.Value << ": " << result.Out;
        }
    }
}

// A file's texts reach a terminal escaped: they cannot clear it or fake the summary line.
TEST_F(DemoDiscCheck, ControlCharactersFromTheFileArePrintedEscaped)
{
    auto json = nlohmann::ordered_json::parse(ReadFile((ExamplesDir() / "demo-disc.json").string()));
    // The escape sequence [2J clears a terminal and the carriage return moves to the start of the
    // line, so printed raw this title would wipe the report and show a false summary.
    json["buttons"][0]["languages"][0]["title"] = "Scan\u001b[2J\rThe disc is complete\u007f";
    WriteFile(folder / "odd.json", json.dump());
    ASSERT_EQ(RunSetupdat({"build", folder / "odd.json", (disc / "Setup.dat").string()}).ExitCode, 0);
    // The title reaches the report as the button's name inside a finding, so something has to be
    // missing. The Polish program serves, although the title belongs to the English entry.
    fs::remove(disc / "Driver" / "WinXP" / "PL" / "Setup.exe");

    auto result = RunSetupdat({"check", disc.string()});

    EXPECT_EQ(result.ExitCode, 1);
    // Neither character may appear anywhere in the output. The line feed is not searched for,
    // since the report uses it to end its lines.
    EXPECT_EQ(result.Out.find_first_of("\x1b\r"), std::string::npos) << result.Out;
    // In a raw string the backslashes are plain text, so this expects the visible four characters
    // \x1b and not the control character.
    EXPECT_NE(result.Out.find(R"("Scan\x1b[2J\x0dThe disc is complete\x7f")"), std::string::npos) << result.Out;
}

// The check reads a start command as the installer does: what it accepts is what gets started.
TEST_F(DemoDiscCheck, StartCommandsAreReadAsTheInstallerReadsThem)
{
    // The unquoted case puts a file "My" on the disc as well, the name one gets by cutting at the
    // first blank; the check must still settle on the longer path. The last case places a file
    // where simply joining the texts "disc" and "_evil" would lead, outside the disc, and it must
    // not count as found.
    struct TCase {
        const char* Name;
        std::string Command;            // every language entry of the imaging button
        std::vector<std::string> Files; // made on the disc (and, with "../", beside it)
        int ExitCode;
        std::string Line; // a line the report must hold
    } cases[] = {
        {"quoted with blanks", R"("\My Setup\setup.exe" /s)", {"My Setup/setup.exe"}, 0, "The disc is complete"},
        {"unquoted with blanks",
         R"(\My Setup\setup.exe /s)",
         {"My Setup/setup.exe", "My"},
         0,
         R"(warning: the program \My Setup\setup.exe holds blanks but is not in quotes)"},
        {"no leading backslash", R"(_evil\run.sh)", {"_evil/run.sh"}, 0, "The disc is complete"},
        {"no leading backslash, file beside the disc",
         R"(_evil\run.sh)",
         {"../disc_evil/run.sh"},
         1,
         R"(program \_evil\run.sh is missing)"},
    };
    for (const auto& c : cases) {
        auto json = nlohmann::ordered_json::parse(ReadFile((ExamplesDir() / "demo-disc.json").string()));
        // All languages get the same command, so the result cannot depend on which entry is looked
        // at.
        for (auto& entry : json["buttons"][1]["languages"])
            entry["defaultCommand"] = c.Command;
        WriteFile(folder / "commands.json", json.dump());
        ASSERT_EQ(RunSetupdat({"build", folder / "commands.json", (disc / "Setup.dat").string()}).ExitCode, 0);
        for (const auto& file : c.Files) {
            fs::create_directories((disc / file).parent_path());
            WriteFile((disc / file).string(), "program");
        }

        auto result = RunSetupdat({"check", disc.string()});

        EXPECT_EQ(result.ExitCode, c.ExitCode) << c.Name << ": " << result.Out;
        EXPECT_NE(result.Out.find(c.Line), std::string::npos) << c.Name << ": " << result.Out;
        // Files of one case must not help the next: the third makes _evil/run.sh on the disc, and
        // the fourth expects exactly that file to be missing. Emptied folders may stay.
        for (const auto& file : c.Files)
            fs::remove(disc / file);
    }
}

// A Polish command is stored in Windows-1257 and names a file whose name is UTF-8 on this system.
TEST_F(DemoDiscCheck, APolishCommandFindsItsFile)
{
    auto json = nlohmann::ordered_json::parse(ReadFile((ExamplesDir() / "demo-disc.json").string()));
    // The name is given in UTF-8, as JSON needs, and build converts it for the data file. The
    // literal is split before the "d" because that letter is a hex digit and would extend the
    // escape.
    for (auto& entry : json["buttons"][1]["languages"])
        if (entry["code"] == 7)
            entry["defaultCommand"] = "\\sterowniki\\\xC5\x82\xC3\xB3"
                                      "d\xC5\xBA.exe";
    WriteFile(folder / "polish.json", json.dump());
    ASSERT_EQ(RunSetupdat({"build", folder / "polish.json", (disc / "Setup.dat").string()}).ExitCode, 0);
    // Capitalised here but lower case in the command, so the lookup has to ignore case and convert
    // the code page at the same time.
    fs::create_directories(disc / "Sterowniki");
    WriteFile((disc / "Sterowniki" /
               "\xC5\x82\xC3\xB3"
               "d\xC5\xBA.exe")
                  .string(),
              "program");

    auto result = RunSetupdat({"check", disc.string()});

    // Status 0 is the proof that the file was found; a wrongly converted name would be a missing
    // program and give 1.
    EXPECT_EQ(result.ExitCode, 0) << result.Out;
}

TEST_F(DemoDiscCheck, DataFileNameMatchesWithoutRegardToCase)
{
    fs::rename(disc / "Setup.dat", disc / "SETUP.DAT");
    auto result = RunSetupdat({"check", disc.string()});
    EXPECT_EQ(result.ExitCode, 0) << result.Out << result.Err;
}

TEST_F(DemoDiscCheck, DamagedDataFileGivesTheReadersMessageAndStatus2)
{
    // Cuts the file in the middle of its data, so the reader runs out of bytes before it has all
    // fields.
    fs::resize_file(disc / "Setup.dat", 100);

    auto result = RunSetupdat({"check", disc.string()});

    EXPECT_EQ(result.ExitCode, 2);
    // The message goes to the error stream and names the full path of the data file, not just the
    // disc folder given on the command line.
    EXPECT_NE(result.Err.find("Error reading file " + (disc / "Setup.dat").string()), std::string::npos) << result.Err;
    EXPECT_NE(result.Err.find("Stream read error"), std::string::npos) << result.Err;
}

TEST(Check, MissingDiscFolderGivesStatus2)
{
    TTempFolder folder;
    auto result = RunSetupdat({"check", folder / "no-disc"});
    EXPECT_EQ(result.ExitCode, 2);
    // The division binds tighter than the plus, so the path is formed first and then joined to the
    // message.
    EXPECT_NE(result.Err.find("Error reading file " + folder / "no-disc"), std::string::npos) << result.Err;
}

// A Windows program's smallest headers (PE32+, 16 data directories), with no signature.
std::string UnsignedProgram()
{
    // The zeros are part of the meaning: the entry for a signature stays empty, which makes the
    // program an unsigned one and not a damaged one.
    std::string bytes(0x200, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    // Tells where the PE header starts. It has to match the position of the "PE" mark written
    // next.
    bytes[0x3c] = 0x40;
    // The length is given because the mark ends in two zero bytes, which a plain literal
    // conversion would drop.
    bytes.replace(0x40, 4, std::string("PE\0\0", 4));
    // The optional header starts at 0x40 + 4 bytes of mark + 20 bytes of file header = 0x58. Its
    // first two bytes, low byte first, read 0x020b, the PE32+ format.
    bytes[0x58] = 0x0b;
    bytes[0x59] = 0x02;
    bytes[0x58 + 108] = 16;
    return bytes;
}

// An unsigned Setup.exe is a warning of a finished disc; the programs' signatures are read when
// asked for, each program once.
TEST_F(DemoDiscCheck, SignaturesOfTheMenuAndOnRequestOfItsPrograms)
{
    // The demo disc has no Setup.exe in its root, which is why the other tests see no line about a
    // signature.
    WriteFile(disc / "Setup.exe", UnsignedProgram());
    WriteFile(disc / "Driver" / "WinXP" / "Setup.exe", UnsignedProgram());

    auto plain = RunSetupdat({"check", disc.string()});
    EXPECT_EQ(plain.ExitCode, 0) << plain.Err;
    auto lines = Lines(plain.Out);
    // The warning, the state of Setup.exe and the summary. The driver written above is unsigned
    // too but is not mentioned, because its signature was not asked for.
    ASSERT_EQ(lines.size(), 3u) << plain.Out;
    EXPECT_EQ(lines[0], "warning: Setup.exe is not signed: Windows warns before it starts an unsigned program");
    EXPECT_EQ(lines[1], "Setup.exe is not signed");
    EXPECT_NE(lines[2].find(", 1 warning."), std::string::npos) << lines[2];

    auto asked = RunSetupdat({"check", "--signatures", disc.string()});
    EXPECT_EQ(asked.ExitCode, 0) << asked.Err;
    lines = Lines(asked.Out);
    // Drops the two lines about Setup.exe in front and the summary at the end, which leaves the
    // lines of the programs.
    const std::vector<std::string> programs(lines.begin() + 2, lines.end() - 1);
    EXPECT_EQ(programs.size(), 7u) << asked.Out;
    // Eleven languages start this driver, yet it may appear once only: the list goes by program
    // and not by command.
    EXPECT_EQ(std::count(programs.begin(), programs.end(), R"(program \DRIVER\WINXP\SETUP.EXE is not signed)"), 1)
        << asked.Out;
    // The demo's own programs are placeholders without Windows headers. That the signature cannot
    // be read is stated in the list and leaves the status at 0.
    EXPECT_EQ(
        std::count(programs.begin(), programs.end(),
                   R"(program \DRIVER\WIN9X\SETUP.EXE: its signature cannot be read: it is not a Windows program)"),
        1)
        << asked.Out;

    auto json = RunSetupdat({"check", disc.string(), "--signatures", "--json"});
    EXPECT_EQ(json.ExitCode, 0) << json.Err;
    EXPECT_EQ(nlohmann::json::parse(json.Out)["programSignatures"].size(), 7u) << json.Out;
}

TEST(Check, OptionsGivenTwiceOrUnknownGiveTheUsage)
{
    TTempFolder folder;
    const std::string disc = folder.Path().string();
    // In turn: no folder, an option without a folder, an option twice, two folders, and an unknown
    // option.
    const std::vector<std::vector<std::string>> cases = {
        {"check"},
        {"check", "--json"},
        {"check", disc, "--json", "--json"},
        {"check", disc, disc},
        {"check", disc, "--frobnicate"},
    };
    for (const auto& args : cases) {
        auto result = RunSetupdat(args);
        EXPECT_EQ(result.ExitCode, 2) << args.size();
        // The folder exists but is empty, so checking it would end with status 2 as well. The
        // usage text is what shows that the arguments were refused.
        EXPECT_NE(result.Err.find("usage: "), std::string::npos) << result.Err;
    }
}

TEST(Check, FolderWithoutDataFileGivesStatus2)
{
    TTempFolder folder;
    // Unlike the missing folder above, this one exists and is empty, so the failure comes from the
    // search for the data file.
    auto result = RunSetupdat({"check", folder.Path().string()});
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_NE(result.Err.find("Error reading file "), std::string::npos) << result.Err;
}

} // namespace

} // namespace velmo
