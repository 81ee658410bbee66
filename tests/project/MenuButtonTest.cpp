/*
 * Checks TMenuButton against records that the fixture writer builds independently, then the
 * TStringGrid that holds its start commands. Most tests go through three helpers: Bytes turns a
 * fixture into a record, ReadInto loads a record into a button, and Written serializes a button,
 * so a round trip comes down to comparing bytes. The other tests cut records short, copy buttons
 * or add languages, and check what each step replaced and what it left alone. A rule that runs
 * through them is that the table keeps a spare empty row after the language entries.
 */
#include "FixtureWriter.h"

#include "project/Errors.h"
#include "project/MenuButton.h"

#include <gtest/gtest.h>

#include <limits>

namespace velmo {

namespace {

TBytes Written(const TMenuButton& button)
{
    TMemoryStream stream;
    button.WriteToStream(stream);
    return stream.Bytes();
}

// Reads one record and requires that it is used up exactly. A byte left over would shift whatever
// is read after the button in a project file.
void ReadInto(TMenuButton& button, const TBytes& bytes)
{
    TMemoryStream stream(bytes);
    button.ReadFromStream(stream);
    EXPECT_EQ(stream.Remaining(), 0u);
}

TBytes Bytes(const TButtonFixture& fixture)
{
    TFixtureWriter w;
    fixture.WriteTo(w);
    return w.Bytes;
}

// Compares field by field so that a failure names the field. ItemIndex is included although the
// record does not hold it, so after a read the caller must set it to the same value on both sides.
void ExpectSameData(const TMenuButton& a, const TMenuButton& b)
{
    EXPECT_EQ(a.ButtonType(), b.ButtonType());
    EXPECT_EQ(a.ButtonName, b.ButtonName);
    EXPECT_EQ(a.ItemIndex, b.ItemIndex);
    EXPECT_EQ(a.LanguageList, b.LanguageList);
    EXPECT_EQ(a.ActionWords, b.ActionWords);
    EXPECT_EQ(a.TitleTranslations, b.TitleTranslations);
    EXPECT_EQ(a.Subtitles, b.Subtitles);
    EXPECT_EQ(a.DefaultStartCommands, b.DefaultStartCommands);
    EXPECT_EQ(a.OSDependent, b.OSDependent);
    EXPECT_EQ(a.Hints, b.Hints);
    EXPECT_EQ(a.VersionStartCommands, b.VersionStartCommands);
}

TEST(MenuButton, ANewButtonHasTheCreationDefaults)
{
    for (TButtonType type : {btInstallation, btRegistration, btGotoProducts, btManual, btExit}) {
        TMenuButton button(type);
        EXPECT_EQ(button.ButtonType(), type);
        EXPECT_EQ(button.ButtonName, "Menu Button");
        EXPECT_EQ(button.ItemIndex, -1);
        EXPECT_EQ(button.LanguageList.Count(), 0);
        for (const TStrings* list : {&button.ActionWords, &button.TitleTranslations, &button.Subtitles,
                                     &button.DefaultStartCommands, &button.OSDependent, &button.Hints})
            EXPECT_TRUE(list->empty());
        // The table cannot go below one cell, so a table with no commands is one column by one row
        // with an empty text.
        EXPECT_EQ(button.VersionStartCommands.ColCount(), 1);
        EXPECT_EQ(button.VersionStartCommands.RowCount(), 1);
        EXPECT_EQ(button.VersionStartCommands.Cell(0, 0), "");
    }
}

TEST(MenuButton, ANewExitButtonIsWrittenAsTheRecordLayoutSaysAndReadBack)
{
    TMenuButton exit(btExit);
    TFixtureWriter expected;
    // In order: the name, type 4 for btExit, five empty lists (flags, codes, action words, titles,
    // subtitles), the table as 1 column, 1 row and its one empty cell, and then the last two
    // lists, also empty.
    expected.Text("Menu Button").Byte(4).Int(0).Int(0).Int(0).Int(0).Int(0).Int(1).Int(1).Text("").Int(0).Int(0);
    EXPECT_EQ(Written(exit), expected.Bytes);

    TMenuButton read(btInstallation);
    // The target starts with another type and one language, so equality at the end shows that a
    // read replaces the lists instead of adding to them.
    read.AddLanguage(3, "x", "y", "z", "w");
    ReadInto(read, expected.Bytes);
    read.ItemIndex = -1;
    ExpectSameData(read, exit);
}

TEST(MenuButton, AddLanguageAppendsOneEntryAndOneEmptyRow)
{
    TMenuButton button(btInstallation);
    // The button starts without languages, so code n becomes entry n - 1 and its command goes to
    // row n - 1. The table starts with one row and gains one per language: after 12 languages it
    // has 13 rows, and row 12 is the spare one.
    for (std::uint8_t code = 1; code <= 12; ++code) {
        EXPECT_TRUE(button.AddLanguage(code, "act" + std::to_string(code), "title", "sub", "hint"));
        button.VersionStartCommands.SetCell(0, code - 1, "\\cmd" + std::to_string(code));
    }
    EXPECT_EQ(button.LanguageList.Count(), 12);
    for (const TStrings* list : {&button.ActionWords, &button.TitleTranslations, &button.Subtitles,
                                 &button.DefaultStartCommands, &button.OSDependent, &button.Hints})
        EXPECT_EQ(list->size(), 12u);
    // A new entry gets the text "0" as its flag and an empty default command; AddLanguage takes
    // neither as an argument.
    EXPECT_EQ(button.OSDependent[11], "0");
    EXPECT_EQ(button.DefaultStartCommands[11], "");
    EXPECT_EQ(button.ActionWords[11], "act12");
    EXPECT_EQ(button.VersionStartCommands.ColCount(), 1);
    EXPECT_EQ(button.VersionStartCommands.RowCount(), 13);
    EXPECT_EQ(button.VersionStartCommands.Cell(0, 11), "\\cmd12");
    EXPECT_EQ(button.VersionStartCommands.Cell(0, 12), "");

    TBytes bytes = Written(button);
    // Steps through the record by hand to reach the table: name, type byte, flags and codes, then
    // three lists for the action words, titles and subtitles.
    TMemoryStream stream(bytes);
    (void)ReadStringFromStream(stream);
    (void)stream.ReadByte();
    TStrings skip;
    ReadStringsFromStream(skip, stream);
    TLanguageList codes;
    codes.ReadFromStream(stream);
    for (int i = 0; i < 3; ++i)
        ReadStringsFromStream(skip, stream);
    EXPECT_EQ(stream.ReadInt32(), 1) << "columns";
    EXPECT_EQ(stream.ReadInt32(), 13) << "rows";
    // With one column, each row is a single text. The spare row is stored as well, so the
    // thirteenth text must be there and be empty.
    for (int row = 0; row < 13; ++row)
        EXPECT_EQ(ReadStringFromStream(stream), row < 12 ? "\\cmd" + std::to_string(row + 1) : "");
}

TEST(MenuButton, AddLanguageRefusesALanguageTheButtonHas)
{
    TMenuButton button(btInstallation);
    ASSERT_TRUE(button.AddLanguage(2, "a", "b", "c", "d"));
    ASSERT_TRUE(button.AddLanguage(7, "a", "b", "c", "d"));
    // The refusal must come before anything is appended: the lists still have two entries, and the
    // table has its first row plus two.
    EXPECT_FALSE(button.AddLanguage(2, "other", "other", "other", "other"));
    EXPECT_EQ(button.LanguageList.Count(), 2);
    EXPECT_EQ(button.ActionWords, (TStrings{"a", "a"}));
    EXPECT_EQ(button.VersionStartCommands.RowCount(), 3);
}

TEST(MenuButton, AddLanguageEmptiesTheNewRowInEveryColumn)
{
    // A table read with the largest row count cannot grow: its last row becomes the new entry's
    // row, and whatever it held is emptied in every column.
    constexpr int Largest = std::numeric_limits<int>::max();
    TMenuButton button(btInstallation);
    button.VersionStartCommands.SetColCount(7);
    // Seven columns of 2147483647 rows could not be held cell by cell, so this works only while
    // the grid stores nothing for cells that were never set.
    button.VersionStartCommands.SetRowCount(Largest);
    for (int column : {0, 6})
        button.VersionStartCommands.SetCell(column, Largest - 1, "stale");
    // A witness in the row above: clearing the new entry's row must not touch its neighbour.
    button.VersionStartCommands.SetCell(3, Largest - 2, "kept");
    ASSERT_TRUE(button.AddLanguage(1, "", "", "", ""));
    EXPECT_EQ(button.VersionStartCommands.RowCount(), Largest);
    EXPECT_EQ(button.VersionStartCommands.Cell(0, Largest - 1), "");
    EXPECT_EQ(button.VersionStartCommands.Cell(6, Largest - 1), "");
    EXPECT_EQ(button.VersionStartCommands.Cell(3, Largest - 2), "kept");
}

TEST(MenuButton, RecordsRoundTrip)
{
    for (const auto& fixture :
         {MakeButtonFixture("Driver", 0, 3), MakeButtonFixture("Twelve", 0, 12), MakeButtonFixture("", 3, 1, 200)}) {
        TMenuButton button(btExit);
        button.ItemIndex = 42;
        ReadInto(button, Bytes(fixture));
        EXPECT_EQ(button.ButtonName, fixture.Name);
        EXPECT_EQ(button.ButtonType(), fixture.Type);
        EXPECT_EQ(button.LanguageList.Codes(), fixture.Languages);
        EXPECT_EQ(button.TitleTranslations, fixture.Titles);
        EXPECT_EQ(button.VersionStartCommands.ColCount(), 3);
        // The fixture's table is indexed by column and then row, as Cell is, so both sides name
        // column 2 of the first entry.
        EXPECT_EQ(button.VersionStartCommands.Cell(2, 0), fixture.Table[2][0]);
        EXPECT_EQ(button.ItemIndex, 42) << "not part of the record";
        EXPECT_EQ(Written(button), Bytes(fixture));
    }
}

TEST(MenuButton, ATypeByteAboveFourIsKeptAsStored)
{
    auto fixture = MakeButtonFixture("Odd", 7, 1);
    TMenuButton button(btInstallation);
    ReadInto(button, Bytes(fixture));
    // The byte lies beyond btExit, which is 4. It has to survive a read and a save unchanged
    // instead of being mapped to a known type.
    EXPECT_EQ(static_cast<int>(button.ButtonType()), 7);
    EXPECT_EQ(Written(button), Bytes(fixture));
}

TEST(MenuButton, ListsOfUnequalLengthAreReadAsStored)
{
    auto fixture = MakeButtonFixture("Uneven", 0, 2);
    fixture.Hints.clear();
    fixture.Languages.push_back(2); // a duplicate code, and one more code than entries
    TMenuButton button(btInstallation);
    ReadInto(button, Bytes(fixture));
    EXPECT_EQ(button.LanguageList.Count(), 3);
    EXPECT_TRUE(button.Hints.empty());
    // Since the lists may be shorter than the code list, an index taken from the codes can miss.
    // Entry reports this as an EListError that names the index.
    try {
        (void)TMenuButton::Entry(button.Hints, 0);
        FAIL() << "no error";
    } catch (const EListError& error) {
        EXPECT_STREQ(error.what(), "List index out of bounds (0)");
    }
}

TEST(MenuButton, AShortReadKeepsTheFieldsReadSoFar)
{
    auto fixture = MakeButtonFixture("New", 2, 2);
    TBytes bytes = Bytes(fixture);
    // Cut inside the subtitles: name, type, flags, codes, action words and titles are new.
    TFixtureWriter head;
    // Writes the fields that precede the subtitles in record order, just to learn the offset at
    // which the subtitles begin.
    head.Text(fixture.Name).Byte(fixture.Type).Texts(fixture.OsDependent).Codes(fixture.Languages);
    head.Texts(fixture.ActionWords).Texts(fixture.Titles);
    // The count takes 4 bytes, the first subtitle is empty and so is just its 4-byte length, and 2
    // more bytes are half of the second length: 10 in all.
    bytes.resize(head.Size() + 10); // the count, the first subtitle and half a length

    TMenuButton button(btExit);
    button.ButtonName = "Old";
    button.AddLanguage(9, "old act", "old title", "old sub", "old hint");
    button.VersionStartCommands.SetCell(0, 0, "old cmd");
    TMemoryStream stream(bytes);
    EXPECT_THROW(button.ReadFromStream(stream), EReadError);
    EXPECT_EQ(button.ButtonName, "New");
    EXPECT_EQ(button.ButtonType(), btGotoProducts);
    EXPECT_EQ(button.LanguageList.Codes(), fixture.Languages);
    EXPECT_EQ(button.TitleTranslations, fixture.Titles);
    EXPECT_EQ(button.Subtitles, (TStrings{""})) << "the first subtitle was read, the second was cut";
    // The table, default commands and hints come after the subtitles in the record, so they still
    // hold what AddLanguage and SetCell put there.
    EXPECT_EQ(button.VersionStartCommands.Cell(0, 0), "old cmd");
    EXPECT_EQ(button.DefaultStartCommands, (TStrings{""}));
    EXPECT_EQ(button.Hints, (TStrings{"old hint"}));
}

TEST(MenuButton, EveryTruncationOfARecordFails)
{
    TBytes bytes = Bytes(MakeButtonFixture("Cut", 0, 3));
    // The full length is left out because it would succeed. Even the longest cut, one byte short,
    // must fail, so no trailing field of a record is optional.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        TMemoryStream stream(bytes.data(), cut);
        TMenuButton button(btInstallation);
        EXPECT_THROW(button.ReadFromStream(stream), EReadError) << "cut at " << cut;
    }
}

TEST(MenuButton, ACopySharesNothingAndLeavesTheSpareRowsEmpty)
{
    TMenuButton source(btManual);
    ReadInto(source, Bytes(MakeButtonFixture("Source", 3, 2)));
    source.ItemIndex = 5;
    // Row 2 lies past entries 0 and 1. CopyFrom takes over the table's counts but not a text
    // there, so the copy reads empty at this cell.
    source.VersionStartCommands.SetCell(1, 2, "beyond the entries");

    TMenuButton first(btInstallation), second(btInstallation);
    first.AddLanguage(11, "old", "old", "old", "old");
    // A cell of the target where the source's table is empty: the copy must not keep it.
    first.VersionStartCommands.SetColCount(3);
    first.VersionStartCommands.SetRowCount(3);
    first.VersionStartCommands.SetCell(2, 2, "old");
    // Makes sure the old cell really exists; otherwise the later check that the copy cleared it
    // would pass without proving anything.
    ASSERT_EQ(first.VersionStartCommands.Cell(2, 2), "old");
    first.CopyFrom(source);
    second.CopyFrom(source);

    EXPECT_EQ(first.ButtonType(), btManual);
    EXPECT_EQ(first.ItemIndex, 5);
    EXPECT_EQ(first.ButtonName, "Source");
    EXPECT_EQ(first.LanguageList, source.LanguageList);
    EXPECT_EQ(first.Hints, source.Hints);
    EXPECT_EQ(first.Subtitles, source.Subtitles);
    EXPECT_EQ(first.VersionStartCommands.ColCount(), source.VersionStartCommands.ColCount());
    EXPECT_EQ(first.VersionStartCommands.RowCount(), source.VersionStartCommands.RowCount());
    EXPECT_EQ(first.VersionStartCommands.Cell(2, 1), source.VersionStartCommands.Cell(2, 1));
    EXPECT_EQ(first.VersionStartCommands.Cell(1, 2), "");
    EXPECT_EQ(first.VersionStartCommands.Cell(2, 2), "");
    EXPECT_EQ(first.TitleTranslations.size(), 2u);

    // Changes a list, the codes and the table of one copy. Neither the second copy nor the source
    // may follow, which they would if CopyFrom shared storage.
    first.TitleTranslations[0] = "changed";
    first.LanguageList.Add(12);
    first.VersionStartCommands.SetCell(0, 0, "changed");
    EXPECT_EQ(second.TitleTranslations[0], source.TitleTranslations[0]);
    EXPECT_EQ(second.LanguageList.Count(), 2);
    EXPECT_EQ(second.VersionStartCommands.Cell(0, 0), source.VersionStartCommands.Cell(0, 0));
    EXPECT_EQ(source.TitleTranslations[0], "title Source#0");
}

TEST(MenuButton, ACopyOfACopyWritesTheSameRecord)
{
    TMenuButton source(btInstallation);
    ReadInto(source, Bytes(MakeButtonFixture("Same", 0, 4)));
    TMenuButton copy(btExit);
    copy.CopyFrom(source);
    // Equal bytes need a source without texts beyond its entries, because CopyFrom leaves such
    // texts behind.
    EXPECT_EQ(Written(copy), Written(source));
}

// ---- the start-command table

TEST(StringGrid, NeverBelowOneColumnAndOneRow)
{
    TStringGrid grid;
    for (int count : {0, -1, -2000000000}) {
        grid.SetColCount(count);
        grid.SetRowCount(count);
        EXPECT_EQ(grid.ColCount(), 1);
        EXPECT_EQ(grid.RowCount(), 1);
    }
}

TEST(StringGrid, ResizingKeepsTheCellsInsideTheNewBounds)
{
    TStringGrid grid;
    grid.SetColCount(6);
    grid.SetRowCount(3);
    grid.SetCell(1, 1, "kept");
    grid.SetCell(5, 2, "dropped");
    grid.SetColCount(4);
    grid.SetRowCount(5);
    EXPECT_EQ(grid.Cell(1, 1), "kept");
    // Four columns are 0 to 3, so column 5 fell outside. Widening again must not bring its text
    // back, so shrinking has to erase cells and not merely hide them.
    grid.SetColCount(6);
    EXPECT_EQ(grid.Cell(5, 2), "") << "a cell that left the bounds is gone";
}

TEST(StringGrid, CellsOutsideTheCountsReadEmptyAndNegativePositionsFail)
{
    TStringGrid grid;
    grid.SetColCount(6);
    // Columns run from 0 to 5, so 6 is the first one outside. Reading past the counts is no error,
    // and writing there neither fails nor enlarges the grid.
    EXPECT_EQ(grid.Cell(6, 0), "");
    EXPECT_EQ(grid.Cell(0, 100), "");
    grid.SetCell(9, 0, "ignored");
    EXPECT_EQ(grid.Cell(9, 0), "");
    // The third value is the index the message must name: the negative coordinate itself, whether
    // it is the column or the row.
    for (auto [col, row, index] : {std::tuple{-1, 0, -1}, std::tuple{0, -3, -3}}) {
        try {
            (void)grid.Cell(col, row);
            FAIL() << "no error";
        } catch (const EListError& error) {
            EXPECT_EQ(std::string(error.what()), "List index out of bounds (" + std::to_string(index) + ")");
        }
        EXPECT_THROW(grid.SetCell(col, row, "x"), EListError);
    }
}

} // namespace

} // namespace velmo
