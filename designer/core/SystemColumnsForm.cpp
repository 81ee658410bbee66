/*
 * Lets the user choose which operating systems have a start-command column, and carries the
 * commands along when columns move. LoadSystemColumns builds the rows from the document and the
 * catalogue, TickSystemRow changes only the ticks in the form, and StoreSystemColumns writes the
 * result back. Each row remembers the column it was loaded from, and storing uses that to renumber
 * the tables. The document's column list must therefore not change between loading and storing.
 */
#include "designer/core/SystemColumnsForm.h"

#include "project/CodePages.h"
#include "project/OperatingSystems.h"

#include <algorithm>

namespace velmo {

namespace {

// A code outside the catalogue says which it is: a file may hold several.
std::string NameOf(std::uint8_t code)
{
    const std::string name = AnsiToUtf8(OperatingSystemName(code), TCodePage::Western1252);
    return code > LastSystemCode() ? name + " (code " + std::to_string(code) + ")" : name;
}

// Looks through every button, selected or not. A cell holding only blanks counts as a command,
// since just empty text is passed over.
bool ColumnHasCommands(const TDesignerDocument& document, int column)
{
    for (const auto& button : document.Buttons) {
        bool found = false;
        button->VersionStartCommands.ForEachCell(
            [&](int col, int, const std::string& text) { found = found || (col == column && !text.empty()); });
        if (found)
            return true;
    }
    return false;
}

// Where a column of `code` goes among `columns`: after the last one of a lower code.
std::size_t PlaceOf(const std::vector<std::uint8_t>& columns, std::uint8_t code)
{
    // The list need not be sorted: for columns 3, 9, 5 and code 6 the last lower code is the 5, so
    // the place is 3, at the end.
    std::size_t place = 0;
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i] < code)
            place = i + 1;
    return place;
}

// A button's table with its columns renumbered: column c of the old table becomes newColumn[c]
// (dropped when -1); columns past the old list keep their distance from its end.
TStringGrid Renumbered(const TStringGrid& table, const std::vector<int>& newColumn, int newCount)
{
    // With newColumn {0, -1, 1} and newCount 2, the middle column's texts are dropped and column 2
    // becomes 1. A fourth column, past the list, goes from 3 to 3 - 3 + 2 = 2, right behind the
    // listed ones.
    const int oldCount = static_cast<int>(newColumn.size());
    TStringGrid renumbered;
    renumbered.SetColCount(newCount + std::max(0, table.ColCount() - oldCount));
    renumbered.SetRowCount(table.RowCount());
    table.ForEachCell([&](int col, int row, const std::string& text) {
        const int to = col < oldCount ? newColumn[static_cast<std::size_t>(col)] : col - oldCount + newCount;
        if (to >= 0)
            renumbered.SetCell(to, row, text);
    });
    return renumbered;
}

} // namespace

TSystemColumnsForm LoadSystemColumns(const TDesignerDocument& document)
{
    const auto& columns = document.OperatingSystems;
    // The systems without a column, grouped by the column they would come before.
    std::vector<std::vector<std::uint8_t>> before(columns.size() + 1);
    // Only systems absent from the project are added here; the extra last slot takes those that
    // belong after all columns. A code the project holds twice keeps two rows, one for each
    // column.
    for (const auto& entry : SystemCatalogue())
        if (std::find(columns.begin(), columns.end(), entry.Code) == columns.end())
            before[PlaceOf(columns, entry.Code)].push_back(entry.Code);

    TSystemColumnsForm form;
    for (std::size_t place = 0; place <= columns.size(); ++place) {
        for (std::uint8_t code : before[place])
            form.Rows.push_back({code, NameOf(code), -1, false, false});
        if (place < columns.size()) {
            const int column = static_cast<int>(place);
            form.Rows.push_back(
                {columns[place], NameOf(columns[place]), column, true, ColumnHasCommands(document, column)});
        }
    }
    return form;
}

TUntickRule UntickRule(const TSystemColumnsForm& form, int row)
{
    if (row < 0 || row >= static_cast<int>(form.Rows.size()))
        return TUntickRule::Free;
    const TSystemColumnRow& untick = form.Rows[static_cast<std::size_t>(row)];
    // The count covers the ticks as they now stand in the form, this row's included. When two
    // columns carry this code, one may go, and the last one ticked is then refused.
    if (untick.Code == KeptSystemCode) {
        const auto kept = std::count_if(form.Rows.begin(), form.Rows.end(), [](const TSystemColumnRow& other) {
            return other.Ticked && other.Code == KeptSystemCode;
        });
        if (kept <= 1)
            return TUntickRule::Refused;
    }
    // HasCommands dates from loading, so a row that was unticked and ticked again still asks.
    return untick.HasCommands ? TUntickRule::AskFirst : TUntickRule::Free;
}

std::string UntickQuestion(const TSystemColumnsForm& form, int row)
{
    // at() throws std::out_of_range for a row that does not exist, unlike UntickRule, which
    // answers Free.
    const std::string name = form.Rows.at(static_cast<std::size_t>(row)).Name;
    return "Buttons have start commands for " + name + ". Remove the column " + name + " with its commands?";
}

std::string UntickRefusal(const TSystemColumnsForm& form, int row)
{
    const std::string name = form.Rows.at(static_cast<std::size_t>(row)).Name;
    return "The column " + name + " stays: older copies of the installer start its commands on every Windows since XP.";
}

bool TickSystemRow(TSystemColumnsForm& form, int row, bool ticked, const std::function<bool(const std::string&)>& ask,
                   const std::function<void(const std::string&)>& tell)
{
    if (row < 0 || row >= static_cast<int>(form.Rows.size()))
        return false;
    TSystemColumnRow& shown = form.Rows[static_cast<std::size_t>(row)];
    // Ticking a row, or unticking one that is already unticked, needs no question. Returning true
    // from the switch leaves the tick in place, which tells the list to show it again.
    if (!ticked && shown.Ticked) {
        switch (UntickRule(form, row)) {
        case TUntickRule::Refused: tell(UntickRefusal(form, row)); return true;
        case TUntickRule::AskFirst:
            if (!ask(UntickQuestion(form, row)))
                return true;
            break;
        case TUntickRule::Free: break;
        }
    }
    shown.Ticked = ticked;
    return ticked;
}

bool StoreSystemColumns(TDesignerDocument& document, const TSystemColumnsForm& form)
{
    std::vector<std::uint8_t> columns;
    // Everything starts as dropped; only a ticked row that had a column gets a new number below.
    std::vector<int> newColumn(document.OperatingSystems.size(), -1);
    for (const TSystemColumnRow& row : form.Rows) {
        if (!row.Ticked)
            continue;
        // The size before push_back is the row's new column number, so this must come first.
        // Ticking 6 between columns 3 and 9 gives newColumn {0, 2}; the new column 1 has no source
        // and stays empty.
        if (row.Column >= 0 && row.Column < static_cast<int>(newColumn.size()))
            newColumn[static_cast<std::size_t>(row.Column)] = static_cast<int>(columns.size());
        columns.push_back(row.Code);
    }
    // Ticks that were changed and put back end here, without rebuilding tables or marking the
    // project as changed.
    if (columns == document.OperatingSystems)
        return false;
    const int count = static_cast<int>(columns.size());
    // Every table is renumbered together with the column list, because a cell belongs to a system
    // only by its column number.
    for (auto& button : document.Buttons)
        button->VersionStartCommands = Renumbered(button->VersionStartCommands, newColumn, count);
    document.OperatingSystems = std::move(columns);
    document.Changed = true;
    return true;
}

} // namespace velmo
