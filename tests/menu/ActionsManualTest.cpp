/*
 * Checks what a click on a manual button decides and how the texts for it are built. With no
 * manual language nothing happens, with one the files are checked at once, and with several the
 * language is asked for first and After carries on with the answer. The reader is looked up before
 * the manual, and the first one missing becomes the error message. Separate tests cover blanks in
 * paths, the display form of paths, the manual's file name and the quoting of arguments.
 */
#include "menu/ActionsFixture.h"
#include "project/InstallerTexts.h"

#include <vector>

namespace velmo {

namespace {

// The fake platform's drive followed by the fixture's AcrobatReaderLocation; a change to either
// has to be repeated here.
const std::string Reader = "D:\\ACROBAT\\READER\\ACRORD32.EXE";

// 4711 is the fixture's product number, so "de" gives D:\manual\4711_de.pdf. A test that sets
// another number cannot use this helper.
std::string ManualPath(const char* code)
{
    return std::string("D:\\manual\\4711_") + code + ".pdf";
}

struct ManualCase {
    const char* Name;
    std::vector<std::uint8_t> ManualLanguages;
    std::vector<std::string> ExistingFiles;
    TClickKind Kind;
    // The command line for ckRun, the message for ckError, otherwise empty.
    std::string Target;
    std::vector<std::uint8_t> Offered;
};

void PrintTo(const ManualCase& c, std::ostream* os)
{
    *os << c.Name;
}

class ManualClick : public ActionsFixture, public testing::WithParamInterface<ManualCase> {};

TEST_P(ManualClick, ChoosesTheLanguageAndChecksReaderThenManual)
{
    const auto& c = GetParam();
    project.ManualLanguages.Clear();
    for (auto code : c.ManualLanguages)
        project.ManualLanguages.Add(code);
    for (const auto& file : c.ExistingFiles)
        fake.ExistingFiles.insert(file);
    // No case has a manual in language 3, so the messages are shown to follow the current language
    // and not the manual's.
    currentLanguage = 3;

    TClickOutcome outcome = Click(TMenuButton(btManual));

    ASSERT_EQ(outcome.Kind, c.Kind);
    EXPECT_EQ(outcome.Target, c.Target);
    if (c.Kind == TClickKind::ckRun) {
        EXPECT_EQ(outcome.Program, Reader);
        EXPECT_FALSE(outcome.ReportFailure) << "a reader that does not start is not reported";
    }
    if (c.Kind == TClickKind::ckAskLanguage) {
        EXPECT_EQ(outcome.Languages.Codes(), c.Offered);
        EXPECT_EQ(outcome.AskingButton, btManual);
        EXPECT_TRUE(fake.FileChecks.empty()) << "files are checked once the language is known";
    }
}

// With neither file present the reader is the one reported, which fixes the order of the checks.
// ManualMissing has the "de" file on the disc while language 12 wants "su": another language's
// manual is no substitute.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManualClick,
    testing::Values(ManualCase{"NoManualLanguageDoesNothing", {}, {Reader}, TClickKind::ckNothing, "", {}},
                    ManualCase{"OneLanguageOpensWithoutAsking",
                               {2},
                               {Reader, ManualPath("de")},
                               TClickKind::ckRun,
                               "\"" + Reader + "\" \"" + ManualPath("de") + "\"",
                               {}},
                    ManualCase{"SeveralLanguagesAsk", {1, 2, 12}, {Reader}, TClickKind::ckAskLanguage, "", {1, 2, 12}},
                    ManualCase{"ReaderAndManualMissingReportsTheReader",
                               {2},
                               {},
                               TClickKind::ckError,
                               MessageText(3, 12) + " " + Reader,
                               {}},
                    ManualCase{"ManualMissing",
                               {12},
                               {Reader, ManualPath("de")},
                               TClickKind::ckError,
                               MessageText(3, 13) + " " + ManualPath("su"),
                               {}}),
    [](const testing::TestParamInfo<ManualCase>& info) { return std::string(info.param.Name); });

TEST_F(ActionsFixture, TheChosenManualLanguageIsCheckedAndOpened)
{
    SetManualLanguages({1, 2});
    // Only the "uk" manual exists, so answer 1 opens it and answer 2 ends in message 13, written
    // in the current language 1.
    fake.ExistingFiles = {Reader, ManualPath("uk")};
    TClickOutcome asked = Click(TMenuButton(btManual));
    ASSERT_EQ(asked.Kind, TClickKind::ckAskLanguage);

    EXPECT_EQ(After(asked, 1).Target, "\"" + Reader + "\" \"" + ManualPath("uk") + "\"");
    TClickOutcome german = After(asked, 2);
    EXPECT_EQ(german.Kind, TClickKind::ckError);
    EXPECT_EQ(german.Target, MessageText(1, 13) + " " + ManualPath("de"));
    // Emptied so that the last check sees answer 0 alone, which must not look for any file.
    fake.FileChecks.clear();
    EXPECT_EQ(After(asked, 0).Kind, TClickKind::ckNothing);
    EXPECT_TRUE(fake.FileChecks.empty());
}

TEST_F(ActionsFixture, ManualPathsWithBlanksStayOneArgumentEach)
{
    project.ProductNumber = "AB 12";
    project.AcrobatReaderLocation = "\\Acrobat Reader\\AcroRd32.exe";
    SetManualLanguages({6});
    // The drive has a blank too. The disc paths are appended to it unchanged, so both kinds of
    // slash stay in one path.
    fake.ProgramDriveAnswer = "/media/driver disc";
    fake.ExistingFiles = {"/media/driver disc\\Acrobat Reader\\AcroRd32.exe",
                          "/media/driver disc\\manual\\AB 12_nl.pdf"};
    EXPECT_EQ(Click(TMenuButton(btManual)).Target,
              "\"/media/driver disc\\Acrobat Reader\\AcroRd32.exe\" \"/media/driver disc\\manual\\AB 12_nl.pdf\"");
}

// Messages show paths as the platform writes them; the command lines keep their disc form.
TEST_F(ActionsFixture, MessagesShowPathsAsThePlatformWritesThem)
{
    fake.DisplayPathAnswer = [](std::string text) {
        std::replace(text.begin(), text.end(), '\\', '/');
        return "shown:" + text;
    };
    SetManualLanguages({1});
    EXPECT_EQ(Click(TMenuButton(btManual)).Target, MessageText(1, 12) + " shown:D:/ACROBAT/READER/ACRORD32.EXE");
    fake.ExistingFiles = {Reader};
    EXPECT_EQ(Click(TMenuButton(btManual)).Target, MessageText(1, 13) + " shown:" + "D:/manual/4711_uk.pdf");

    SetButtonLanguages({1});
    auto button = InstallationButton({{1, "0", "\\Setup\\Go.exe /q", ""}});
    TClickOutcome run = Click(*button);
    EXPECT_EQ(run.Target, "\"D:\\Setup\\Go.exe\" /q");
    // The whole command line goes through the display form, quotes and arguments included, so the
    // prefix stands before the opening quote.
    EXPECT_EQ(run.FailureText, MessageText(1, 12) + " shown:\"D:/Setup/Go.exe\" /q");
}

TEST(ManualFileName, InsertsTheProductNumberAndTheFileCode)
{
    struct Case {
        std::string ProductNumber;
        std::uint8_t Language;
        std::string Expected;
    };
    // An empty product number leaves the underscore in place, and language 0 gets the code xx
    // instead of an error.
    for (const auto& c : {Case{"4711", 1, "\\manual\\4711_uk.pdf"}, Case{"", 2, "\\manual\\_de.pdf"},
                          Case{"X-1", 12, "\\manual\\X-1_su.pdf"}, Case{"9", 0, "\\manual\\9_xx.pdf"}}) {
        EXPECT_EQ(ManualFileName(c.ProductNumber, c.Language), c.Expected);
    }
}

TEST(QuoteArgument, KeepsEveryTextOneArgument)
{
    struct Case {
        std::string Text;
        std::string Expected;
    };
    for (const auto& c :
         {Case{"D:\\manual\\a b.pdf", "\"D:\\manual\\a b.pdf\""}, Case{"", "\"\""}, Case{"a\"b", "\"a\\\"b\""},
          Case{"dir\\", "\"dir\\\\\""}, Case{"a\\\"b", "\"a\\\\\\\"b\""}, Case{"\\\\server\\x", "\"\\\\server\\x\""}})
        EXPECT_EQ(QuoteArgument(c.Text), c.Expected) << c.Text;
}

} // namespace

} // namespace velmo
