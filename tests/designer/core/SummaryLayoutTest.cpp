// The summary as a list of placed texts, checked with a known page and a fixed-width measure.
#include "SummaryProject.h"

#include "project/Errors.h"
#include "project/WebSite.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>

namespace velmo {

using testing::ElementsAreArray;

namespace {

// Lays out whole summaries with a measure of fixed widths, 10 pixels a character and 12 in bold,
// so that positions can be worked out by hand. A test builds a project in memory, passes it
// through the layout with the ticks of three check boxes, and then searches the placed texts or
// compares them all. The texts come in reading order, page by page and from top to bottom, and the
// helpers that look for the first match or collect the table's rows depend on that order.
const TPageMetrics a4Like{1000, 1435}; // margin 51, line step 24 with FixedMeasure

// Cells of the table's second to fourth columns start with a broken bar and a blank; the text
// after it is unchanged, so its own leading blanks stay visible.
std::string Bar(const char* text)
{
    return std::string("\u00A6 ") + text;
}

char StyleLetter(TSummaryStyle style)
{
    switch (style) {
    case TSummaryStyle::Heading: return 'H';
    case TSummaryStyle::Bold: return 'B';
    default: return 'R';
    }
}

// "page y x style text", one per placed text, so a failure shows the whole layout readably.
std::vector<std::string> Render(const std::vector<TPlacedText>& texts)
{
    std::vector<std::string> lines;
    for (const auto& t : texts)
        lines.push_back(std::to_string(t.Page) + " " + std::to_string(t.Y) + " " + std::to_string(t.X) + " " +
                        StyleLetter(t.Style) + " " + t.Text);
    return lines;
}

// The ticks are registration, products and manual, in that order; empty braces leave all three
// off.
std::vector<TPlacedText> Layout(const TProjectSettings& p, TSummaryChecks checks, TPageMetrics page = a4Like)
{
    return LayoutSummary(p, checks, page, FixedMeasure);
}

bool HasText(const std::vector<TPlacedText>& texts, const std::string& text)
{
    return std::any_of(texts.begin(), texts.end(), [&](const TPlacedText& t) { return t.Text == text; });
}

// Searching backwards from position 0 can match only at the start, so this is a plain prefix test.
bool HasTextStarting(const std::vector<TPlacedText>& texts, const std::string& prefix)
{
    return std::any_of(texts.begin(), texts.end(), [&](const TPlacedText& t) { return t.Text.rfind(prefix, 0) == 0; });
}

// Returns the first match in layout order as a reference into the caller's list, so the list must
// outlive it. A missing text throws with its name, which the failing test then shows.
const TPlacedText& Find(const std::vector<TPlacedText>& texts, const std::string& text)
{
    auto it = std::find_if(texts.begin(), texts.end(), [&](const TPlacedText& t) { return t.Text == text; });
    if (it == texts.end())
        throw std::runtime_error("no text " + text);
    return *it;
}

// The texts of the start-command table below the rule, as rows of four.
std::vector<std::vector<std::string>> TableRows(const std::vector<TPlacedText>& texts)
{
    // The rule is the first text starting with two dashes; a manual language line has one dash and
    // a blank and does not match. Everything after the rule is taken as cells, so the table has to
    // be the last block of the summary.
    std::vector<std::vector<std::string>> rows;
    auto rule =
        std::find_if(texts.begin(), texts.end(), [](const TPlacedText& t) { return t.Text.rfind("--", 0) == 0; });
    // Steps past the rule only if there is one, because moving beyond the end of the list is
    // undefined.
    for (auto it = rule == texts.end() ? rule : rule + 1; it != texts.end(); ++it) {
        if (rows.empty() || rows.back().size() == 4)
            rows.emplace_back();
        // Cells are grouped by count alone, so one missing cell would shift all rows after it.
        rows.back().push_back(it->Text);
    }
    return rows;
}

} // namespace

TEST(SummaryLayout, PlacesEveryBlockOnAKnownPage)
{
    auto p = MakeSummaryProject();
    // German is added before English, and the manual languages and files are printed in that
    // order, while the table follows the order of the button's rows.
    p.ManualLanguages.Add(2);
    p.ManualLanguages.Add(1);
    auto& driver = AddInstallationButton(p, "Driver");
    driver.DefaultStartCommands[0] = "\\setup.exe";
    driver.OSDependent[1] = "1";
    // This cell holds only blanks and gets no line. The next one has text, so it is printed with
    // its two leading blanks kept: trimming decides only whether a command is empty.
    driver.VersionStartCommands.SetCell(0, 1, " \t ");
    driver.VersionStartCommands.SetCell(3, 1, "  \\w2k\\setup.exe");
    driver.VersionStartCommands.SetCell(6, 1, "\\xp\\setup.exe");
    // The exit button adds nothing to the expected texts.
    p.Buttons.push_back(std::make_unique<TMenuButton>(btExit));

    const std::string host = WebSiteHost();
    const std::string rule(89, '-'); // 90 dashes would be 900 pixels, not below 1000 - 2 * 51
    // Columns start at their share of the page (250, 287; 230, 409, 588) or, where a text before
    // them is wider, two blanks (20 pixels) after the widest: 51 + "Location Acrobat reader:"
    // (240) + 20 = 311; 51 + "Go to products www.velmo.com:" + 20; 51 + bold "Installation Button"
    // (228) + 20 = 299; 299 + bold "Installation Language" (252) + 20 = 571; 571 + "¦ All Operating
    // Systems" (230) + 20 = 821.
    const std::string yesNo = std::to_string(51 + 10 * static_cast<int>(("Go to products " + host + ":").size()) + 20);
    const std::vector<std::string> expected = {
        "0 51 51 H General",
        "0 75 51 R Product number:",
        "0 75 311 R VX-100",
        "0 99 51 R Title:",
        "0 99 311 R Velmo Vision",
        "0 123 51 R Title font:",
        "0 123 311 R \"Arial\", bold, 26pt, white",
        "0 147 51 R Copyright year:",
        "0 147 311 R 2026",
        "0 171 51 R Icon:",
        "0 171 311 R Velmo_16",
        "0 195 51 R Run after reboot:",
        "0 195 311 R YES",
        "0 243 51 H Optional buttons",
        "0 267 51 R Registration Velmo Products:",
        "0 267 " + yesNo + " R YES",
        "0 291 51 R Go to products " + host + ":",
        "0 291 " + yesNo + " R NO",
        "0 315 51 R Read manual:",
        "0 315 " + yesNo + " R YES",
        "0 363 51 H Languages manual",
        "0 387 51 R - Deutsch",
        "0 411 51 R - English",
        "0 459 51 R Location Acrobat reader:",
        "0 459 311 R \\ACROBAT\\READER\\ACRORD32.EXE",
        "0 507 51 H Files",
        "0 531 51 R \\Setup.exe",
        "0 555 51 R \\Setup.dat",
        "0 579 51 R \\ACROBAT\\READER\\ACRORD32.EXE",
        "0 603 51 R \\manual\\VX-100_de.pdf",
        "0 627 51 R \\manual\\VX-100_uk.pdf",
        "0 675 51 B Installation Button",
        "0 675 299 B Installation Language",
        "0 675 571 B Operating System",
        "0 675 821 B Start Command",
        "0 699 51 R " + rule,
        "0 723 51 R Driver",
        "0 723 299 R \u00A6 English",
        "0 723 571 R \u00A6 All Operating Systems",
        "0 723 821 R \u00A6 \\setup.exe",
        "0 747 51 R Driver",
        "0 747 299 R \u00A6 Deutsch",
        "0 747 571 R \u00A6 Windows 2000",
        "0 747 821 R \u00A6   \\w2k\\setup.exe",
        "0 771 51 R Driver",
        "0 771 299 R \u00A6 Deutsch",
        "0 771 571 R \u00A6 Windows XP",
        "0 771 821 R \u00A6 \\xp\\setup.exe",
    };
    // Registration and manual are ticked and products is not, which gives the YES, NO, YES of the
    // optional buttons.
    EXPECT_THAT(Render(Layout(p, {true, false, true})), ElementsAreArray(expected));
}

TEST(SummaryLayout, MarginAndColumnsFollowThePageSize)
{
    // A 300 dpi letter-size printable area: 2400 x 3150 pixels.
    EXPECT_DOUBLE_EQ(SummaryMarginExact(3150), 3150 * 2.5397 / 28.7 * 0.4);
    // The margin is rounded to the nearest pixel, not cut off: 50.794 becomes 51, while 111.499
    // stays 111.
    EXPECT_EQ(SummaryMargin(3150), 111); // 111.499
    EXPECT_EQ(SummaryMargin(1435), 51);  // 50.794
    EXPECT_EQ(SummaryMargin(287), 10);   // 10.159
    EXPECT_EQ(SummaryMargin(0), 0);

    auto p = MakeSummaryProject();
    auto texts = LayoutSummary(p, {true, true, false}, {2400, 3150}, FixedMeasure);
    EXPECT_EQ(Find(texts, "General").X, 111);
    EXPECT_EQ(Find(texts, "General").Y, 111);
    // On a page this wide no text reaches the next column, so the columns stand at their plain
    // shares of the width.
    EXPECT_EQ(Find(texts, "VX-100").X, 600); // 2400 div 4
    // Whole-number division comes first: 2178 / 5 is 435, which puts this column at 546 and the
    // start command at 435 * 3 + 111 = 1416.
    EXPECT_EQ(Find(texts, "Installation Language").X, (2400 - 222) / 5 + 111);
    EXPECT_EQ(Find(texts, "Start Command").X, ((2400 - 222) / 5) * 3 + 111);
    // The first block prints a YES of its own at 600, so that position is skipped to find the
    // answer of an optional button, at 700.
    auto yes =
        std::find_if(texts.begin(), texts.end(), [](const TPlacedText& t) { return t.Text == "YES" && t.X != 600; });
    ASSERT_NE(yes, texts.end());
    EXPECT_EQ(yes->X, (2400 / 24) * 7);
}

TEST(SummaryLayout, LineStepIsOnePointTwoTimesTheTextHeightRoundedHalfToEven)
{
    auto p = MakeSummaryProject();
    // 1.2 x 35 = 42; 1.2 x 21 = 25.2 gives 25; 1.2 x 29 = 34.8 gives 35.
    for (const auto& [lineHeight, step] : std::map<int, int>{{35, 42}, {21, 25}, {29, 35}}) {
        // A plain copy, because C++17 lambdas cannot capture a structured binding.
        const int height = lineHeight;
        auto measure = [height](const std::string& text, TSummaryStyle) {
            return TTextSize{int(text.size()) * 10, height};
        };
        auto texts = LayoutSummary(p, {}, a4Like, measure);
        // The step from the heading to its first line is the same as between two ordinary lines.
        EXPECT_EQ(Find(texts, "Product number:").Y - Find(texts, "General").Y, step) << height;
        EXPECT_EQ(Find(texts, "Title:").Y - Find(texts, "Product number:").Y, step) << height;
    }
}

TEST(SummaryLayout, ALongSummaryContinuesAtTheTopMarginOfTheNextPage)
{
    // Height 311: margin 11 (11.0085 unrounded), step 24. Lines at 11 + 24 n until a line at y
    // with y + 24 + 11.0085 >= 311, the 13th at 299; the 14th goes to the next page.
    auto p = MakeSummaryProject();
    auto texts = Layout(p, {}, {1000, 311});
    const auto& readManual = Find(texts, "Read manual:");
    EXPECT_EQ(readManual.Page, 0);
    // This line is followed by another on the same page by less than a pixel: 275 + 24 + 11.0085
    // is 310.0085, just below 311.
    EXPECT_EQ(readManual.Y, 275);
    // The empty line uses up the last place on the first page and is not repeated, so the heading
    // starts right at the top margin.
    const auto& files = Find(texts, "Files"); // after the empty line at 299
    EXPECT_EQ(files.Page, 1);
    EXPECT_EQ(files.Y, 11);
    EXPECT_EQ(files.X, 11);
    EXPECT_EQ(Find(texts, "\\Setup.exe").Page, 1);
    EXPECT_EQ(Find(texts, "\\Setup.exe").Y, 35);
}

TEST(SummaryLayout, EveryPageOfAManyPageSummaryStartsAtTheTopMarginWithoutHeaders)
{
    auto p = MakeSummaryProject();
    for (int i = 0; i < 60; ++i) {
        auto& b = AddInstallationButton(p, "Button " + std::to_string(i));
        // Only the first language gets a command, so each button gives exactly one table row.
        b.DefaultStartCommands[0] = "\\b" + std::to_string(i) + "\\setup.exe";
    }
    auto texts = Layout(p, {true, true, true});
    // 24 lines down to the rule, then 60 rows; a page holds 56 lines (51 + 24 n + 24 + 50.794 < 1435
    // for n up to 54), so rows 0 to 31 fill the first page.
    ASSERT_EQ(SummaryPageCount(texts), 2);
    int lastPage = 0;
    int lastY = 0;
    for (const auto& t : texts) {
        // The page number may not go back, and within a page y may stay the same, because the four
        // cells of a row share one line.
        ASSERT_GE(t.Page, lastPage);
        if (t.Page != lastPage) {
            EXPECT_EQ(t.Y, 51) << t.Text;
            EXPECT_EQ(t.Text, "Button 32") << "the next table row, no header repeated";
            // The last line of the first page is at 1371, the 56th counted from 51.
            EXPECT_EQ(lastY, 51 + 24 * 55) << "56 lines fit on the first page";
        } else {
            ASSERT_GE(t.Y, lastY);
        }
        // Uses the unrounded margin, as the page break does.
        EXPECT_LT(t.Y + 50.794, 1435.0) << "nothing starts within the bottom margin";
        lastPage = t.Page;
        lastY = t.Y;
    }
    EXPECT_EQ(TableRows(texts).size(), 60u);
}

TEST(SummaryLayout, ReadManualUntickedLeavesOutTheManualBlockAndFiles)
{
    auto p = MakeSummaryProject();
    // The project has a manual language, so it is the unticked box alone that removes the block.
    p.ManualLanguages.Add(1);
    auto texts = Layout(p, {true, true, false});
    EXPECT_FALSE(HasText(texts, "Languages manual"));
    EXPECT_FALSE(HasText(texts, "Location Acrobat reader:"));
    EXPECT_FALSE(HasText(texts, "\\ACROBAT\\READER\\ACRORD32.EXE"));
    EXPECT_FALSE(HasTextStarting(texts, "\\manual\\"));
    EXPECT_FALSE(HasTextStarting(texts, "- "));
    // Setup.dat is now the last file, and the table follows after one empty line: two steps of 24.
    EXPECT_EQ(Find(texts, "\\Setup.dat").Y + 48, Find(texts, "Installation Button").Y);
}

TEST(SummaryLayout, ReadManualTickedWithoutLanguagesKeepsHeadingAndReaderLines)
{
    auto p = MakeSummaryProject();
    auto texts = Layout(p, {false, false, true});
    const auto& heading = Find(texts, "Languages manual");
    // With no languages to list, only an empty line lies between the heading and the reader's
    // location.
    EXPECT_EQ(Find(texts, "Location Acrobat reader:").Y, heading.Y + 48);
    const auto readerLines = std::count_if(
        texts.begin(), texts.end(), [](const TPlacedText& t) { return t.Text == "\\ACROBAT\\READER\\ACRORD32.EXE"; });
    EXPECT_EQ(readerLines, 2) << "the location's value and its line under Files";
    // The second occurrence has to be the text directly after Setup.dat, which ties it to the list
    // of files.
    EXPECT_EQ(
        texts[static_cast<std::size_t>(std::find_if(texts.begin(), texts.end(),
                                                    [](const TPlacedText& t) { return t.Text == "\\Setup.dat"; }) -
                                       texts.begin()) +
              1]
            .Text,
        "\\ACROBAT\\READER\\ACRORD32.EXE");
    EXPECT_FALSE(HasTextStarting(texts, "\\manual\\"));
    EXPECT_FALSE(HasTextStarting(texts, "- "));
}

TEST(SummaryLayout, OptionalButtonLinesFollowTheCheckBoxesNotTheProject)
{
    auto p = MakeSummaryProject();
    p.RunAfterReboot = "0";
    // This button is in the project for all eight combinations, yet the answer must be NO whenever
    // the box is not ticked.
    p.Buttons.push_back(std::make_unique<TMenuButton>(btRegistration)); // saved with registration on
    for (bool registration : {false, true})
        for (bool products : {false, true})
            for (bool manual : {false, true}) {
                auto texts = Layout(p, {registration, products, manual});
                // The text to the right of a label, on its line.
                auto answerAt = [&](const std::string& label) {
                    // Compares only y and not the page, which is enough because this short summary
                    // fits on one page. A label with nothing to its right gives an empty text and
                    // fails the check.
                    const TPlacedText& at = Find(texts, label);
                    for (const auto& t : texts)
                        if (t.Y == at.Y && t.X > at.X)
                            return t.Text;
                    return std::string();
                };
                EXPECT_EQ(answerAt("Registration Velmo Products:"), registration ? "YES" : "NO");
                EXPECT_EQ(answerAt("Go to products " + WebSiteHost() + ":"), products ? "YES" : "NO");
                EXPECT_EQ(answerAt("Read manual:"), manual ? "YES" : "NO");
                EXPECT_EQ(answerAt("Run after reboot:"), "NO") << "the saved setting";
            }
}

TEST(SummaryLayout, ButtonWithOnlyEmptyCommandsAndStandardButtonsPrintNothing)
{
    auto p = MakeSummaryProject();
    auto& empty = AddInstallationButton(p, "Empty");
    // Line ends count as blank too, so this row has no command to print.
    empty.DefaultStartCommands[0] = "  \r\n";
    empty.OSDependent[1] = "1";
    empty.VersionStartCommands.SetCell(2, 1, "\t");
    // The row's flag is "1", so only its cells per system count, and the one set here is a mere
    // tab.
    empty.DefaultStartCommands[1] = "\\ignored because the row depends on the system";
    for (auto type : {btManual, btRegistration, btGotoProducts, btExit}) {
        auto standard = std::make_unique<TMenuButton>(type);
        standard->ButtonName = "Standard";
        // Gives the button its row for each language, the first of which is then filled with a
        // command that would be printed if the button's type allowed it.
        for (auto code : p.ButtonLanguages.Codes())
            standard->AddLanguage(code, "x", "x", "", "");
        standard->DefaultStartCommands[0] = "\\standard.exe";
        p.Buttons.push_back(std::move(standard));
    }
    auto texts = Layout(p, {true, true, true});
    EXPECT_FALSE(HasText(texts, "Empty"));
    EXPECT_FALSE(HasText(texts, "Standard"));
    // The header and the rule are printed even without rows, so this looks at what stands below
    // the rule.
    EXPECT_TRUE(TableRows(texts).empty());
}

TEST(SummaryLayout, SystemDependentRowPrintsOneLinePerSystemInListOrder)
{
    auto p = MakeSummaryProject({3});
    p.OperatingSystems.Clear();
    // A column of the version table is a position in this list, not a system's code: column 0 is
    // Windows XP here and column 1 is Windows 3.11. Column 2 gets no command and therefore no
    // line.
    for (std::uint8_t os : {6, 0, 5, 3})
        p.OperatingSystems.Add(os);
    auto& b = AddInstallationButton(p, "Tool");
    b.OSDependent[0] = "1";
    b.DefaultStartCommands[0] = "\\not used";
    b.VersionStartCommands.SetCell(0, 0, "\\xp.exe");
    b.VersionStartCommands.SetCell(1, 0, "\\w311.exe");
    b.VersionStartCommands.SetCell(3, 0, "   \\w2k.exe ");
    auto rows = TableRows(Layout(p, {}));
    const std::vector<std::vector<std::string>> expected = {
        {"Tool", Bar("Fran\u00E7ais"), Bar("Windows XP"), Bar("\\xp.exe")},
        {"Tool", Bar("Fran\u00E7ais"), Bar("Windows 3.11"), Bar("\\w311.exe")},
        {"Tool", Bar("Fran\u00E7ais"), Bar("Windows 2000"), Bar("   \\w2k.exe ")},
    };
    EXPECT_EQ(rows, expected);
}

TEST(SummaryLayout, OnlyExactlyOneMakesARowDependOnTheSystem)
{
    auto p = MakeSummaryProject({1, 2, 4});
    auto& b = AddInstallationButton(p, "B");
    // None of these is exactly "1", the first because of its trailing blank, so all three rows use
    // the default command.
    b.OSDependent = {"1 ", "0", ""};
    for (int r = 0; r < 3; ++r) {
        b.DefaultStartCommands[static_cast<std::size_t>(r)] = " \\default" + std::to_string(r);
        // A command for one system in each row, which would show up in the table if the flag were
        // read too loosely.
        b.VersionStartCommands.SetCell(6, r, "\\xp" + std::to_string(r));
    }
    auto rows = TableRows(Layout(p, {}));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][2], Bar("All Operating Systems"));
    EXPECT_EQ(rows[0][3], Bar(" \\default0"));
    EXPECT_EQ(rows[2][1], Bar("Italiano"));
    EXPECT_EQ(rows[2][3], Bar(" \\default2"));
}

TEST(SummaryLayout, AButtonMissingALanguageEntryFailsBeforeAnythingIsPlaced)
{
    auto p = MakeSummaryProject({1, 2});
    auto& b = AddInstallationButton(p, "Short");
    // Leaves one entry for two languages, so reading row 1 is out of range. The error leaves the
    // layout as an exception and no partial list is returned.
    b.OSDependent.pop_back();
    try {
        Layout(p, {});
        FAIL() << "expected an error";
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (1)");
    }
}

TEST(SummaryLayout, EightBitTextsAreDecodedWithTheBrokenBarAsU00A6)
{
    auto p = MakeSummaryProject({1});
    // Byte 80 is the euro sign in Windows-1252 but a control character in Latin-1, so it tells the
    // two apart.
    p.Title = "Caf\xE9 \xA6 \x80";
    // The literal is split because the f would otherwise be read as part of the hex escape.
    auto& b = AddInstallationButton(p, "Pr\xFC"
                                       "fer");
    b.DefaultStartCommands[0] = "\\a\xA6.exe";
    auto texts = Layout(p, {});
    EXPECT_TRUE(HasText(texts, std::string("Caf\u00E9 \u00A6 \u20AC")));
    auto rows = TableRows(texts);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], std::string("Pr\u00FC"
                                      "fer"));
    EXPECT_EQ(rows[0][3], Bar("\\a\u00A6.exe"));
}

TEST(SummaryLayout, TheRuleIsTheLongestRunOfDashesBelowTheWidthBetweenMargins)
{
    auto p = MakeSummaryProject();
    // The margin depends on the height alone and stays 51. At width 1002 the room is exactly 900,
    // so 90 dashes would equal it and 89 are used; at 1012 the room is 910 and 90 fit.
    for (int width : {1000, 1001, 1002, 1012, 2400}) {
        auto texts = Layout(p, {}, {width, 1435});
        const int room = width - 2 * 51;
        auto rule =
            std::find_if(texts.begin(), texts.end(), [](const TPlacedText& t) { return t.Text.rfind("--", 0) == 0; });
        ASSERT_NE(rule, texts.end());
        const int n = static_cast<int>(rule->Text.size());
        EXPECT_LT(n * 10, room) << width;
        // One dash more would reach the room or pass it, so the rule cannot be shorter than
        // necessary.
        EXPECT_GE((n + 1) * 10, room) << width;
        EXPECT_EQ(rule->Y, Find(texts, "Installation Button").Y + 24);
    }
}

TEST(SummaryLayout, WebSiteHostIsTheHostOfTheWebSiteAddress)
{
    const std::string host = WebSiteHost();
    EXPECT_FALSE(host.empty());
    EXPECT_EQ(host.find('/'), std::string::npos);
    // The host is compared with the tail of the address, so no path or closing slash may follow it
    // there.
    EXPECT_EQ(WebSiteAddress().substr(WebSiteAddress().size() - host.size()), host);
}

} // namespace velmo
