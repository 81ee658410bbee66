/*
 * Keeps the table as a map from (column, row) to text that holds non-empty texts only. The setters
 * uphold this and the bounds: shrinking a count erases what falls outside, and SetCell drops
 * writes beyond the counts.
 */
#include "project/StringGrid.h"

#include "project/Errors.h"

#include <iterator>

namespace velmo {

void TStringGrid::SetColCount(int count)
{
    cols = count < 1 ? 1 : count;
    // With five columns cut to three, columns 3 and 4 go; growing back to five shows them empty.
    std::erase_if(cells, [this](const auto& cell) { return cell.first.first >= cols; });
}

void TStringGrid::SetRowCount(int count)
{
    rows = count < 1 ? 1 : count;
    std::erase_if(cells, [this](const auto& cell) { return cell.first.second >= rows; });
}

std::string TStringGrid::Cell(int col, int row) const
{
    if (col < 0)
        throw EListError(col);
    if (row < 0)
        throw EListError(row);
    auto it = cells.find({col, row});
    return it == cells.end() ? std::string() : it->second;
}

void TStringGrid::SetCell(int col, int row, std::string text)
{
    if (col < 0)
        throw EListError(col);
    if (row < 0)
        throw EListError(row);
    if (col >= cols || row >= rows)
        return;
    // An empty text is erased rather than stored, so a cell set and then cleared compares equal to
    // one never set.
    if (text.empty())
        cells.erase({col, row});
    else
        cells[{col, row}] = std::move(text);
}

void TStringGrid::ClearRow(int row)
{
    if (row < 0)
        throw EListError(row);
    std::erase_if(cells, [row](const auto& cell) { return cell.first.second == row; });
}

bool TStringGrid::operator==(const TStringGrid& other) const
{
    return cols == other.cols && rows == other.rows && cells == other.cells;
}

} // namespace velmo
