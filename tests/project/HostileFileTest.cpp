// Inputs that fuzzing of the setup data file reader turned up; each one once crashed the reader
// or made a saved project explode in size. Their files are in fuzz/corpus as well.

#include "project/BinaryEncoding.h"
#include "project/Errors.h"
#include "project/Globals.h"
#include "project/ProjectFile.h"
#include "project/Streams.h"
#include "project/StringGrid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace velmo {

namespace {

using TBytes = std::vector<std::uint8_t>;

TBytes Int(std::int32_t value)
{
    TMemoryStream stream;
    stream.WriteInt32(value);
    return stream.Bytes();
}

TBytes Cat(std::initializer_list<TBytes> parts)
{
    TBytes all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(HostileFile, AnEmptyFileFailsWithAReadError)
{
    TProjectSettings project;
    TMemoryStream empty;
    try {
        ReadProject(empty, project);
        FAIL() << "an empty file was read";
    } catch (const EReadError& error) {
        EXPECT_STREQ(error.what(), "Stream read error");
    }
}

TEST(HostileFile, WritingNothingToAnEmptyStreamLeavesItEmpty)
{
    TMemoryStream stream;
    WriteStringToStream("", stream);
    stream.WriteBuffer(nullptr, 0);
    EXPECT_EQ(stream.Bytes(), Int(0));
}

struct TTableCase {
    std::int32_t Columns;
    std::int32_t Rows;
    bool Readable;
    int ExpectedColumns; // when readable
    int ExpectedRows;
};

class HostileTable : public testing::TestWithParam<TTableCase> {};

// A table that stores no cells still takes its other count, and saving it writes every cell of
// it: a huge count there would make a small file save as gigabytes. Such a table fails with a
// message that says what is wrong with it, not as a short read, and keeps its size.
TEST_P(HostileTable, ACountWithoutCellsIsLimited)
{
    const auto& c = GetParam();
    TMemoryStream stream(Cat({Int(c.Columns), Int(c.Rows)}));
    TStringGrid grid;
    grid.SetColCount(2);
    grid.SetCell(1, 0, "kept");
    if (!c.Readable) {
        try {
            ReadGridFromStream(grid, stream);
            ADD_FAILURE() << "read a table of " << c.Columns << " x " << c.Rows;
        } catch (const ETableError& error) {
            EXPECT_EQ(error.what(), "Table of texts with " + std::to_string(c.Columns) + " columns and " +
                                        std::to_string(c.Rows) +
                                        " rows: a table without cells may have at most 256 rows or columns");
        }
        EXPECT_EQ(grid.ColCount(), 2);
        EXPECT_EQ(grid.RowCount(), 1);
        EXPECT_EQ(grid.Cell(1, 0), "kept");
        return;
    }
    ReadGridFromStream(grid, stream);
    EXPECT_EQ(grid.ColCount(), c.ExpectedColumns);
    EXPECT_EQ(grid.RowCount(), c.ExpectedRows);
    EXPECT_EQ(stream.Position(), 8u);
}

INSTANTIATE_TEST_SUITE_P(Counts, HostileTable,
                         testing::Values(TTableCase{0, 4, true, 1, 4}, TTableCase{256, -1, true, 256, 1},
                                         TTableCase{0, 256, true, 1, 256}, TTableCase{-3, -3, true, 1, 1},
                                         TTableCase{0, 257, false, 0, 0}, TTableCase{0x7FFFFFFF, -1, false, 0, 0},
                                         TTableCase{-1, 0x7FFFFFFF, false, 0, 0}));

TEST(HostileFile, ACodeCountBeyondTheFileKeepsTheCodesThatAreThere)
{
    TMemoryStream stream(Cat({Int(0x7FFFFFFF), {3, 1, 4}}));
    TLanguageList list;
    EXPECT_THROW(list.ReadFromStream(stream), EReadError);
    EXPECT_EQ(list.Codes(), (std::vector<std::uint8_t>{3, 1, 4}));
    EXPECT_EQ(stream.Remaining(), 0u);
}

TEST(HostileFile, CopiesOfAMemoryStreamKeepTheirOwnPosition)
{
    TMemoryStream stream(TBytes{1, 2, 3, 4, 5});
    EXPECT_EQ(stream.ReadByte(), 1);
    TMemoryStream copy(stream);
    EXPECT_EQ(copy.Position(), 1u);
    EXPECT_EQ(stream.ReadByte(), 2);
    EXPECT_EQ(copy.ReadByte(), 2);
    TMemoryStream moved(std::move(stream));
    EXPECT_EQ(moved.Position(), 2u);
    EXPECT_EQ(moved.ReadByte(), 3);
    copy = moved;
    EXPECT_EQ(copy.ReadByte(), 4);
    moved.WriteByte(9);
    EXPECT_EQ(moved.Bytes(), (TBytes{1, 2, 3, 9, 5}));
    EXPECT_EQ(moved.ReadByte(), 5);
    EXPECT_THROW(moved.ReadByte(), EReadError);
}

} // namespace

} // namespace velmo
