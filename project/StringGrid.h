#pragma once
// A table of texts addressed as (column, row). Never smaller than one column and one row;
// resizing keeps every cell inside the new bounds; cells outside the counts read as empty.

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace velmo {

class TStringGrid {
public:
    int ColCount() const { return cols; }
    int RowCount() const { return rows; }
    // Counts below 1 give 1; cells outside the new bounds are dropped.
    void SetColCount(int count);
    void SetRowCount(int count);

    // A negative column or row fails with "List index out of bounds (%d)"; a cell outside the
    // counts reads as empty, and setting it stores nothing.
    std::string Cell(int col, int row) const;
    void SetCell(int col, int row, std::string text);
    // Empties every cell of a row.
    void ClearRow(int row);

    bool operator==(const TStringGrid& other) const;

    // Calls visit(col, row, text) for every non-empty cell, column by column; cheaper than
    // walking the counts, which a file may set far beyond what it holds.
    template <typename Visit>
    void ForEachCell(Visit visit) const
    {
        for (const auto& [position, text] : cells)
            visit(position.first, position.second, text);
    }

private:
    int cols = 1;
    int rows = 1;
    // Sparse, so that a table stored with huge counts costs only what it holds.
    std::map<std::pair<int, int>, std::string> cells;
};

} // namespace velmo
