/*
 * Checks what a click on an installation button decides: nothing, one command line to run, or a
 * question about the language. Buttons are built from rows of language, flag, default command and
 * table command, and Click weighs them against the fixture's project and the fake platform. The
 * flag picks which of a row's two commands counts, blank ones drop out, and the rest are compared
 * to see whether a question is needed; After then applies the answer. Further tests cover the
 * drive, the column of the running system and projects whose lists do not fit together.
 */
#include "menu/ActionsFixture.h"

#include "project/Errors.h"

#include <vector>

namespace velmo {

namespace {

// One set of rows and the decision expected of it. CommandLine is compared for ckRun alone,
// Offered and OfferedLines for ckAskLanguage alone.
struct InstallationCase {
    const char* Name;
    std::vector<ActionsFixture::Entry> Entries;
    TClickKind Kind;
    std::string CommandLine;               // ckRun: what is started, as the maker wrote it (UTF-8)
    std::vector<std::uint8_t> Offered;     // ckAskLanguage
    std::vector<std::string> OfferedLines; // ckAskLanguage: the commands as written
};

void PrintTo(const InstallationCase& c, std::ostream* os)
{
    *os << c.Name;
}

class InstallationClick : public ActionsFixture, public testing::WithParamInterface<InstallationCase> {};

TEST_P(InstallationClick, DecidesByTheCommandsOfTheRunningSystem)
{
    const auto& c = GetParam();
    // The button languages follow the rows one to one; a longer list would end in the list error
    // that InconsistentProject expects.
    project.ButtonLanguages.Clear();
    for (const auto& entry : c.Entries)
        project.ButtonLanguages.Add(entry.Language);
    // Language 2 instead of the fixture's 1 shows that the failure text follows the current
    // language and not the row: the Polish case has a row of language 7 and still expects message
    // 12 in language 2.
    currentLanguage = 2;
    auto button = InstallationButton(c.Entries);

    TClickOutcome outcome = Click(*button);

    ASSERT_EQ(outcome.Kind, c.Kind);
    if (c.Kind == TClickKind::ckRun) {
        EXPECT_EQ(outcome.Target, c.CommandLine);
        EXPECT_TRUE(outcome.ReportFailure);
        EXPECT_EQ(outcome.FailureText, MessageText(2, 12) + " " + c.CommandLine);
    }
    if (c.Kind == TClickKind::ckAskLanguage) {
        EXPECT_EQ(outcome.Languages.Codes(), c.Offered);
        EXPECT_EQ(outcome.CommandLines, c.OfferedLines);
    }
    // Deciding must not start anything, even for ckRun; the outcome only describes the start.
    EXPECT_TRUE(fake.StartedProcesses.empty());
}

// The fixture answers Windows XP, so a row whose flag is not "0" reads column 6 of the table. In
// NoCommandInAnyLanguage each filled command sits on the side its flag does not pick: row 2 has
// flag "1" and a blank cell, row 3 flag "0" and a blank default. In the trimming case all three
// rows reduce to \setup\setup.exe, with \x01 and the line break cut as well, so one start remains.
// The Polish literals are split before "d" because a hex escape would take that letter in as
// another digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, InstallationClick,
    testing::Values(
        InstallationCase{"NoCommandInAnyLanguage",
                         {{1, "0", "", ""}, {2, "1", "\\x.exe", " \t "}, {3, "0", "  ", "\\y.exe"}},
                         TClickKind::ckNothing,
                         "",
                         {},
                         {}},
        InstallationCase{"OneCommandRunsWithoutAsking",
                         {{1, "0", "", ""}, {2, "0", "\\Setup\\Setup.exe", ""}},
                         TClickKind::ckRun,
                         "\"D:\\Setup\\Setup.exe\"",
                         {},
                         {}},
        // Compared lower-cased and trimmed; the first is started as it was written.
        InstallationCase{"CommandsEqualAfterLowerCasingAndTrimming",
                         {{1, "0", "  \\SETUP\\Setup.EXE ", ""},
                          {2, "1", "", "\\setup\\setup.exe\r\n"},
                          {3, "0", "\x01\\Setup\\SETUP.exe", ""}},
                         TClickKind::ckRun,
                         "\"D:\\SETUP\\Setup.EXE\"",
                         {},
                         {}},
        InstallationCase{"OnlyLettersAToZAreLowerCasedForTheComparison",
                         {{1, "0", "\\TREIBER\\\xC4NDERN.EXE", ""}, {2, "0", "\\treiber\\\xE4ndern.exe", ""}},
                         TClickKind::ckAskLanguage,
                         "",
                         {1, 2},
                         {"\\TREIBER\\\xC4NDERN.EXE", "\\treiber\\\xE4ndern.exe"}},
        // An installer's public property or a case-sensitive switch keeps its letters.
        InstallationCase{"ArgumentsKeepTheirCase",
                         {{1, "0", "\\SOFTWARE\\SETUP.EXE INSTALLDIR=C:\\Prog /LANG=uk", ""}},
                         TClickKind::ckRun,
                         "\"D:\\SOFTWARE\\SETUP.EXE\" INSTALLDIR=C:\\Prog /LANG=uk",
                         {},
                         {}},
        // Read from the code page of its language entry.
        InstallationCase{"APolishCommandInItsCodePage",
                         {{7, "0",
                           "\\sterowniki\\\xF9\xF3"
                           "d\xEA.exe",
                           ""}},
                         TClickKind::ckRun,
                         "\"D:\\sterowniki\\\xC5\x82\xC3\xB3"
                         "d\xC5\xBA.exe\"",
                         {},
                         {}},
        InstallationCase{"InnerBlanksCountInTheComparison",
                         {{1, "0", "\\setup.exe /a", ""}, {2, "0", "\\setup.exe  /a", ""}},
                         TClickKind::ckAskLanguage,
                         "",
                         {1, 2},
                         {"\\setup.exe /a", "\\setup.exe  /a"}},
        InstallationCase{"TwoDifferentCommandsAndAThirdWithoutAsksForTheTwo",
                         {{1, "0", "\\en\\setup.exe", ""}, {3, "0", "", ""}, {2, "1", "", "\\DE\\Setup.exe"}},
                         TClickKind::ckAskLanguage,
                         "",
                         {1, 2},
                         {"\\en\\setup.exe", "\\DE\\Setup.exe"}},
        InstallationCase{"DependentRowWithAnEmptyCellIgnoresTheDefaultCommand",
                         {{1, "1", "\\setup.exe", ""}},
                         TClickKind::ckNothing,
                         "",
                         {},
                         {}},
        InstallationCase{"AnyFlagButZeroTakesTheTable",
                         {{1, "yes", "\\default.exe", "\\XP.exe"}, {2, "", "\\default.exe", "\\xp.exe"}},
                         TClickKind::ckRun,
                         "\"D:\\XP.exe\"",
                         {},
                         {}},
        InstallationCase{"IndependentRowIgnoresTheTable",
                         {{1, "0", "\\default.exe", "\\xp.exe"}},
                         TClickKind::ckRun,
                         "\"D:\\default.exe\"",
                         {},
                         {}}),
    [](const testing::TestParamInfo<InstallationCase>& info) { return std::string(info.param.Name); });

// The program started is the one the command names on the disc: the longest part that is a file,
// from the disc's root; never a shorter planted one, never one beside the disc.
TEST_F(ActionsFixture, TheProgramIsTheFileTheCommandNamesOnTheDisc)
{
    SetButtonLanguages({1});
    // D:\My is what the first word of the unquoted command would name. With both files present the
    // longer match has to win. The third command names no listed file and still gets the drive and
    // a backslash in front.
    fake.ExistingFiles = {"D:\\My Setup\\setup.exe", "D:\\My"};
    struct Case {
        const char* Command;
        const char* Program;
        const char* CommandLine;
    } cases[] = {
        {"\\My Setup\\setup.exe /s", "D:\\My Setup\\setup.exe", "\"D:\\My Setup\\setup.exe\" /s"},
        {"\"\\My Setup\\setup.exe\" /s", "D:\\My Setup\\setup.exe", "\"D:\\My Setup\\setup.exe\" /s"},
        {"_evil\\run.sh", "D:\\_evil\\run.sh", "\"D:\\_evil\\run.sh\""},
    };
    for (const auto& c : cases) {
        auto button = InstallationButton({{1, "0", c.Command, ""}});
        TClickOutcome outcome = Click(*button);
        EXPECT_EQ(outcome.Program, c.Program) << c.Command;
        EXPECT_EQ(outcome.Target, c.CommandLine) << c.Command;
    }
}

TEST_F(ActionsFixture, TheChosenLanguageRunsItsOwnCommandLine)
{
    SetButtonLanguages({1, 2, 3});
    auto button = InstallationButton({{1, "0", "\\en.exe", ""}, {2, "0", "", ""}, {3, "0", "\\fr.exe", ""}});
    TClickOutcome asked = Click(*button);
    ASSERT_EQ(asked.Kind, TClickKind::ckAskLanguage);

    TClickOutcome chosen = After(asked, 3);
    EXPECT_EQ(chosen.Kind, TClickKind::ckRun);
    EXPECT_EQ(chosen.Target, "\"D:\\fr.exe\"");

    // 0 is not a button language at all, and 2 is one but has no command. Both answers end in
    // ckNothing instead of an error.
    EXPECT_EQ(After(asked, 0).Kind, TClickKind::ckNothing);
    EXPECT_EQ(After(asked, 2).Kind, TClickKind::ckNothing) << "2 was not offered";
}

TEST_F(ActionsFixture, TheColumnIsThePositionOfTheRunningSystemInTheList)
{
    // In this order a code no longer equals its position, as it does in the fixture's list 0 to 6.
    // Windows XP has code 6 and reads column 0, Windows 98 has code 2 and reads column 1, NT has
    // code 5 and reads column 2.
    project.OperatingSystems.Clear();
    for (std::uint8_t code : {6, 2, 5})
        project.OperatingSystems.Add(code);
    SetButtonLanguages({1});
    // Built by hand because InstallationButton puts its table command in column 6, while this list
    // needs columns 0 to 2.
    auto button = std::make_unique<TMenuButton>(btInstallation);
    button->AddLanguage(1, "", "", "", "");
    button->OSDependent[0] = "1";
    button->VersionStartCommands.SetColCount(3);
    button->VersionStartCommands.SetCell(0, 0, "\\xp.exe");
    button->VersionStartCommands.SetCell(1, 0, "\\98.exe");
    button->VersionStartCommands.SetCell(2, 0, "\\nt.exe");

    struct Case {
        platform::OsVersion Version;
        std::string Expected;
    };
    for (const auto& c : {Case{{true, 2, 5, 1}, "\"D:\\xp.exe\""}, Case{{true, 1, 4, 10}, "\"D:\\98.exe\""},
                          Case{{true, 2, 4, 0}, "\"D:\\nt.exe\""}}) {
        // Click asks the platform anew, so one unchanged button gives three different commands.
        fake.VersionAnswer = c.Version;
        TClickOutcome outcome = Click(*button);
        EXPECT_EQ(outcome.Kind, TClickKind::ckRun);
        EXPECT_EQ(outcome.Target, c.Expected);
    }
}

TEST_F(ActionsFixture, CommandLinesStartWithTheProgramDrive)
{
    fake.ProgramDriveAnswer = "\\\\server\\share";
    SetButtonLanguages({1});
    auto button = InstallationButton({{1, "0", "\\Setup.exe", ""}});
    // This list holds the form used for comparison, lower-cased and without quotes. Click on the
    // same button returns the path as written and quoted, so the text here must not be taken for
    // the line to start.
    auto commands = InstallationCommands(*button, project.ButtonLanguages.Count(), XpColumn, fake.ProgramDriveAnswer);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].Language, 1);
    EXPECT_EQ(commands[0].CommandLine, "\\\\server\\share\\setup.exe");
    EXPECT_EQ(Click(*button).Target, "\"\\\\server\\share\\Setup.exe\"");
}

// A project whose lists do not fit together, with the exact error text expected from Click. The
// number in brackets is the index that failed.
struct InconsistentCase {
    const char* Name;
    std::vector<std::uint8_t> OperatingSystems;
    std::vector<std::uint8_t> ButtonLanguages;
    std::vector<ActionsFixture::Entry> Entries;
    std::string Message;
};

void PrintTo(const InconsistentCase& c, std::ostream* os)
{
    *os << c.Name;
}

class InconsistentProject : public ActionsFixture, public testing::WithParamInterface<InconsistentCase> {};

TEST_P(InconsistentProject, FailsWithTheListErrorBeforeAnythingStarts)
{
    const auto& c = GetParam();
    SetLists(c.OperatingSystems, c.ButtonLanguages);
    auto button = InstallationButton(c.Entries);

    try {
        // Click has to throw here; should it return, FAIL records that and leaves the test body.
        Click(*button);
        FAIL() << "no error";
    } catch (const EVelmoError& error) {
        EXPECT_EQ(std::string(error.what()), c.Message);
    }
    EXPECT_TRUE(fake.StartedProcesses.empty());
}

// Three button languages against two rows fail at index 2, the first row that does not exist. In
// the second case code 6 is not in the list, so the column comes out as -1: row 1 has flag "0" and
// does not need it, but row 2 has flag "1" and reads the table with it.
INSTANTIATE_TEST_SUITE_P(Cases, InconsistentProject,
                         testing::Values(InconsistentCase{"FewerEntriesThanButtonLanguages",
                                                          {0, 1, 2, 3, 4, 5, 6},
                                                          {1, 2, 3},
                                                          {{1, "0", "\\a.exe", ""}, {2, "0", "\\b.exe", ""}},
                                                          "List index out of bounds (2)"},
                                         InconsistentCase{"RunningSystemMissingFromTheList",
                                                          {0, 1, 2, 3, 4, 5},
                                                          {1, 2},
                                                          {{1, "0", "\\a.exe", ""}, {2, "1", "", "\\b.exe"}},
                                                          "List index out of bounds (-1)"}),
                         [](const testing::TestParamInfo<InconsistentCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST_F(ActionsFixture, MissingRunningSystemDoesNotMatterWhenNoRowUsesTheTable)
{
    // Windows XP has no column in this list either, but the one row has flag "0" and takes its
    // default command, so the missing position is never used as an index.
    project.OperatingSystems.Clear();
    project.OperatingSystems.Add(0);
    SetButtonLanguages({1});
    auto button = InstallationButton({{1, "0", "\\a.exe", ""}});
    EXPECT_EQ(Click(*button).Target, "\"D:\\a.exe\"");
}

TEST_F(ActionsFixture, AButtonLackingALanguageCodeFailsAtThatEntry)
{
    SetButtonLanguages({1, 2});
    auto button = InstallationButton({{1, "0", "\\a.exe", ""}, {2, "0", "\\b.exe", ""}});
    // The commands stay at two rows while the codes drop to one. Row 0 still finds code 1; row 1
    // finds none and fails at index 1.
    button->LanguageList.Clear();
    button->LanguageList.Add(1);
    try {
        Click(*button);
        FAIL() << "no error";
    } catch (const EListError& error) {
        EXPECT_STREQ(error.what(), "List index out of bounds (1)");
    }
}

} // namespace

} // namespace velmo
