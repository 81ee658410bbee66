/*
 * Turns project settings into a list of texts with page and position, without drawing anything.
 * LayoutSummary first builds the table rows, then fixes the columns from the measured labels, and
 * then lets the section functions write from top to bottom through one TSummaryLayout. That object
 * holds the shared cursor, a page number and a height, which NextLine alone advances. Texts stay
 * in Windows-1252 until they are measured for a column or placed, where they become UTF-8.
 */
#include "designer/core/Summary.h"

#include "designer/core/FontDescription.h"
#include "menu/Actions.h"
#include "platform/AsciiText.h"
#include "project/CodePages.h"
#include "project/WebSite.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velmo {

namespace {

// Byte A6 is the broken bar in Windows-1252, the code page Put converts from; a UTF-8 literal here
// would be converted twice.
const std::string brokenBar = "\xA6 ";

// Rounds half to even, as the printer arithmetic does.
int RoundEven(double value)
{
    // nearbyint follows the current floating-point rounding mode; in the default one 2.5 gives 2
    // and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

class TSummaryLayout {
public:
    TSummaryLayout(const TPageMetrics& page, const TMeasureText& measure)
        : page(page), measure(measure), marginExact(SummaryMarginExact(page.Height)),
          margin(SummaryMargin(page.Height)), y(margin)
    {}

    // Moves down one line in the given style, or to the top of a new page when the line would
    // reach the bottom margin.
    void NextLine(TSummaryStyle style = TSummaryStyle::Regular)
    {
        // One sample word sets the line height for its style, so lines are evenly spaced whatever
        // letters they hold.
        const int step = RoundEven(1.2 * measure("Koe", style).Height);
        // The unrounded margin is used at the bottom. On a page 1000 pixels high it is about 35.4,
        // so with a step of 24 a line may start at 940 + 24 = 964, but one that would start at 965
        // goes to the top of the next page.
        if (y + step + marginExact >= page.Height) {
            ++pageNumber;
            y = margin;
        } else {
            y += step;
        }
    }

    // Leaves the cursor where it is, so several calls after one NextLine share a line.
    void Put(int x, const std::string& text, TSummaryStyle style = TSummaryStyle::Regular)
    {
        Texts.push_back({pageNumber, x, y, AnsiToUtf8(text, TCodePage::Western1252), style});
    }

    void Line(const std::string& text, TSummaryStyle style = TSummaryStyle::Regular)
    {
        NextLine(style);
        Put(margin, text, style);
    }

    void Heading(const std::string& text) { Line(text, TSummaryStyle::Heading); }

    void LineWithValue(const std::string& label, const std::string& value)
    {
        Line(label);
        Put(ValueColumn(), value);
    }

    void LineWithYesNo(const std::string& label, bool yes)
    {
        Line(label);
        Put(yesNoColumn, yes ? "YES" : "NO");
    }

    void TableRow(const std::array<std::string, 4>& cells, TSummaryStyle style = TSummaryStyle::Regular)
    {
        NextLine(style);
        for (std::size_t k = 0; k < cells.size(); ++k)
            Put(tableColumns[k], cells[k], style);
    }

    // A column starts where the page's proportions put it, or further right where a text before it
    // would otherwise run into it.
    int ColumnAfter(int column, int textLeft, const std::vector<std::pair<std::string, TSummaryStyle>>& texts) const
    {
        // Measured in the same encoding and style as Put will use, or the width would not match
        // what is drawn. With a left edge of 35, a widest text of 620 and a gap of 20, a column
        // planned at 600 moves to 675.
        int widest = 0;
        for (const auto& [text, style] : texts)
            widest = std::max(widest, measure(AnsiToUtf8(text, TCodePage::Western1252), style).Width);
        return std::max(column, textLeft + widest + Gap());
    }
    // Two blanks between a text and the next column.
    int Gap() const { return 2 * measure(" ", TSummaryStyle::Regular).Width; }

    void SetValueColumn(const std::vector<std::string>& labels)
    {
        valueColumn = ColumnAfter(page.Width / 4, margin, Regular(labels));
    }
    void SetYesNoColumn(const std::vector<std::string>& labels)
    {
        // The division comes first and drops the remainder: a width of 1000 gives 41 * 7 = 287.
        yesNoColumn = ColumnAfter((page.Width / 24) * 7, margin, Regular(labels));
    }
    // Works from left to right, because each column starts from the final place of the one before;
    // a column pushed right can push the later ones too. It must run before TableRow, which would
    // otherwise put every cell at 0.
    void SetTableColumns(const std::vector<std::array<std::string, 4>>& rows)
    {
        tableColumns[0] = TableColumn(0);
        for (std::size_t k = 1; k < tableColumns.size(); ++k) {
            std::vector<std::pair<std::string, TSummaryStyle>> before;
            // Row 0 is the header and is printed bold, so it is measured bold.
            for (std::size_t row = 0; row < rows.size(); ++row)
                before.emplace_back(rows[row][k - 1], row == 0 ? TSummaryStyle::Bold : TSummaryStyle::Regular);
            tableColumns[k] = ColumnAfter(TableColumn(static_cast<int>(k)), tableColumns[k - 1], before);
        }
    }

    // A row of "-" as wide as fits between the margins.
    std::string Rule() const
    {
        const int room = page.Width - 2 * margin;
        std::string rule = "-";
        // Tries one dash more before adding it, so the row stays narrower than the room, though it
        // never has fewer than one dash. The loop relies on the measured width growing with the
        // text.
        while (measure(rule + '-', TSummaryStyle::Regular).Width < room)
            rule += '-';
        return rule;
    }

    int Margin() const { return margin; }
    int ValueColumn() const { return valueColumn; }
    // Counts in fifths of the space between the margins, which leaves two fifths for the last of
    // the four columns. A width of 1000 and a margin of 35 give 35, 221, 407 and 593.
    int TableColumn(int k) const { return ((page.Width - 2 * margin) / 5) * k + margin; }

    std::vector<TPlacedText> Texts;

private:
    static std::vector<std::pair<std::string, TSummaryStyle>> Regular(const std::vector<std::string>& labels)
    {
        std::vector<std::pair<std::string, TSummaryStyle>> texts;
        for (const auto& label : labels)
            texts.emplace_back(label, TSummaryStyle::Regular);
        return texts;
    }

    TPageMetrics page;
    // Kept by reference, so the caller's function must outlive the layout.
    const TMeasureText& measure;
    double marginExact;
    int margin;
    int pageNumber = 0;
    // Initialised from margin, so it must stay declared after it.
    int y;
    int valueColumn = 0;
    int yesNoColumn = 0;
    std::array<int, 4> tableColumns{};
};

const std::string LocationLabel = "Location Acrobat reader:";
// The labels that set the value column. A label printed with LineWithValue but absent here is not
// measured, and its value could overlap it. LocationLabel must be defined earlier, because this
// list copies it during static initialisation.
const std::vector<std::string> GeneralLabels = {
    "Product number:", "Title:", "Title font:", "Copyright year:", "Icon:", "Run after reboot:", LocationLabel};

// LayoutOptionalButtons picks these by index, so their order must match the checks it prints.
std::vector<std::string> OptionalButtonLabels()
{
    return {"Registration Velmo Products:", "Go to products " + WebSiteHost() + ":", "Read manual:"};
}

void LayoutGeneral(TSummaryLayout& out, const TProjectSettings& project)
{
    // Put is used instead of Heading because the cursor already stands at the top margin; Heading
    // would first move down a line.
    out.Put(out.Margin(), "General", TSummaryStyle::Heading);
    out.LineWithValue("Product number:", project.ProductNumber);
    out.LineWithValue("Title:", project.Title);
    out.LineWithValue("Title font:", FontDescription(project.TitleFont));
    out.LineWithValue("Copyright year:", project.CopyrightYear);
    out.LineWithValue("Icon:", project.IconName);
    out.LineWithValue("Run after reboot:", FlagOn(project.RunAfterReboot) ? "YES" : "NO");
}

void LayoutOptionalButtons(TSummaryLayout& out, const TSummaryChecks& checks)
{
    const auto labels = OptionalButtonLabels();
    out.NextLine();
    out.Heading("Optional buttons");
    out.LineWithYesNo(labels[0], checks.RegistrationVelmoProducts);
    out.LineWithYesNo(labels[1], checks.GotoProducts);
    out.LineWithYesNo(labels[2], checks.ReadManual);
}

void LayoutManual(TSummaryLayout& out, const TProjectSettings& project)
{
    out.NextLine();
    out.Heading("Languages manual");
    for (std::uint8_t code : project.ManualLanguages.Codes())
        out.Line("- " + LanguageName(code));
    out.NextLine();
    out.LineWithValue(LocationLabel, project.AcrobatReaderLocation);
}

void LayoutFiles(TSummaryLayout& out, const TProjectSettings& project, bool readManual)
{
    out.NextLine();
    out.Heading("Files");
    out.Line("\\Setup.exe");
    out.Line("\\Setup.dat");
    // The reader and the manuals are listed only when the Read manual box is ticked.
    if (!readManual)
        return;
    out.Line(project.AcrobatReaderLocation);
    for (std::uint8_t code : project.ManualLanguages.Codes())
        out.Line(ManualFileName(project.ProductNumber, code));
}

// The rows of the start-command table, its header first.
std::vector<std::array<std::string, 4>> ButtonTableRows(const TProjectSettings& project)
{
    // A button and language pair gives one row for each system with a command when its OSDependent
    // entry is "1", and otherwise at most one row for all systems. With three systems and one
    // blank command, two rows result. Blank commands leave no row, so a button can be missing from
    // the table altogether.
    std::vector<std::array<std::string, 4>> rows = {
        {"Installation Button", "Installation Language", "Operating System", "Start Command"}};
    const auto& systems = project.OperatingSystems;
    for (const auto& button : project.Buttons) {
        if (button->ButtonType() != btInstallation)
            continue;
        for (int r = 0; r < project.ButtonLanguages.Count(); ++r) {
            const std::string language = brokenBar + LanguageName(project.ButtonLanguages.Items(r));
            if (TMenuButton::Entry(button->OSDependent, r) == "1") {
                for (int c = 0; c < systems.Count(); ++c) {
                    const std::string command = button->VersionStartCommands.Cell(c, r);
                    if (!IsBlankText(command))
                        rows.push_back({button->ButtonName, language, brokenBar + OperatingSystemName(systems.Items(c)),
                                        brokenBar + command});
                }
            } else {
                const std::string& command = TMenuButton::Entry(button->DefaultStartCommands, r);
                if (!IsBlankText(command))
                    rows.push_back(
                        {button->ButtonName, language, brokenBar + "All Operating Systems", brokenBar + command});
            }
        }
    }
    return rows;
}

void LayoutButtonTable(TSummaryLayout& out, const std::vector<std::array<std::string, 4>>& rows)
{
    out.SetTableColumns(rows);
    out.NextLine();
    // The front row exists even when no button has a command, because ButtonTableRows begins with
    // the header.
    out.TableRow(rows.front(), TSummaryStyle::Bold);
    out.Line(out.Rule());
    for (std::size_t row = 1; row < rows.size(); ++row)
        out.TableRow(rows[row]);
}

} // namespace

// A height of 1000 gives 1000 * 2.5397 / 28.7 * 0.4, about 35.4, which SummaryMargin rounds to 35.
double SummaryMarginExact(int pageHeight)
{
    return pageHeight * 2.5397 / 28.7 * 0.4;
}

int SummaryMargin(int pageHeight)
{
    return RoundEven(SummaryMarginExact(pageHeight));
}

std::vector<TPlacedText> LayoutSummary(const TProjectSettings& project, const TSummaryChecks& checks,
                                       const TPageMetrics& page, const TMeasureText& measure)
{
    // Built in full first: a button that cannot be printed fails before anything is placed.
    const auto tableRows = ButtonTableRows(project);
    TSummaryLayout out(page, measure);
    out.SetValueColumn(GeneralLabels);
    out.SetYesNoColumn(OptionalButtonLabels());
    LayoutGeneral(out, project);
    LayoutOptionalButtons(out, checks);
    if (checks.ReadManual)
        LayoutManual(out, project);
    LayoutFiles(out, project, checks.ReadManual);
    LayoutButtonTable(out, tableRows);
    // Texts is a member, which a plain return would copy; the move hands over the list itself.
    return std::move(out.Texts);
}

int SummaryPageCount(const std::vector<TPlacedText>& texts)
{
    // Pages count from 0, hence the added 1; an empty layout gives 0.
    int pages = 0;
    for (const auto& text : texts)
        pages = std::max(pages, text.Page + 1);
    return pages;
}

} // namespace velmo
