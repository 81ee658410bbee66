/*
 * Pins the stored byte form of texts, text lists, text tables, fonts and code lists, and what a
 * reader leaves behind when its input is short, negative, oversized or not a number. Writers run
 * through Written and their bytes are compared with literal bytes or with those TFixtureWriter
 * builds; readers then take such bytes from a TMemoryStream. Targets are often filled with old
 * values beforehand, so a test can tell replaced, cleared and untouched parts apart. The last
 * tests send a list through a real temporary file.
 */
#include "AllocationWatch.h"
#include "FixtureWriter.h"

#include "project/BinaryEncoding.h"
#include "project/Errors.h"
#include "project/Languages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <unistd.h>

namespace velmo {

namespace {

// Gives the writer a fresh stream, so the result holds that one encoding from its first byte and
// can be compared as a whole.
TBytes Written(const std::function<void(TStream&)>& write)
{
    TMemoryStream stream;
    write(stream);
    return stream.Bytes();
}

// Italic, Underline and StrikeOut stay at TFont's defaults; the expected bytes of the title font
// test rely on those being false.
TFont TitleFont()
{
    TFont font;
    font.Name = "Arial";
    font.Color = clWhite;
    font.Size = 26;
    font.Charset = 1;
    font.Bold = true;
    return font;
}

// ---- text form

struct TTextCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* Name;
    std::string Text;
    TBytes Bytes;
};

// The parameterised tests run as Texts/TextForm, so the plain TEST(TextForm, ...) cases below do
// not clash with them.
class TextForm : public testing::TestWithParam<TTextCase> {};

TEST_P(TextForm, IsWrittenAndReadBack)
{
    const auto& c = GetParam();
    EXPECT_EQ(Written([&](TStream& s) { WriteStringToStream(c.Text, s); }), c.Bytes);
    TMemoryStream stream(c.Bytes);
    // Starts non-empty so that the Empty case shows the read replacing the old text.
    std::string read = "previous";
    ReadStringFromStream(stream, read);
    EXPECT_EQ(read, c.Text);
    EXPECT_EQ(read.size(), c.Text.size());
    EXPECT_EQ(stream.Remaining(), 0u);
}

// The length comes first as four bytes, lowest byte first, so "Abc" starts with 3, 0, 0, 0. Texts
// with zero bytes need an explicit size, because std::string built from a plain literal would stop
// at the first zero.
INSTANTIATE_TEST_SUITE_P(Texts, TextForm,
                         testing::Values(TTextCase{"Empty", "", {0, 0, 0, 0}},
                                         TTextCase{"Plain", "Abc", {3, 0, 0, 0, 'A', 'b', 'c'}},
                                         TTextCase{"ZeroByteInside", std::string("a\0b", 3), {3, 0, 0, 0, 'a', 0, 'b'}},
                                         TTextCase{"OnlyZeroBytes", std::string(2, '\0'), {2, 0, 0, 0, 0, 0}},
                                         TTextCase{"HighBytesUnchanged", "\xE4\xFF", {2, 0, 0, 0, 0xE4, 0xFF}}),
                         [](const auto& info) { return info.param.Name; });

// A negative length counts as an empty text, not as an error. Position 4 shows that 'x' and 'y'
// stay in the stream for whatever is read next.
TEST(TextForm, NegativeLengthReadsEmptyAndConsumesOnlyTheLength)
{
    for (std::int32_t n : {-1, -5, INT32_MIN}) {
        TFixtureWriter w;
        w.Int(n).Byte('x').Byte('y');
        TMemoryStream stream(w.Bytes);
        std::string read = "previous";
        ReadStringFromStream(stream, read);
        EXPECT_EQ(read, "") << n;
        EXPECT_EQ(stream.Position(), 4u) << n;
    }
}

// The third input's length bytes 00 94 35 77 are 0x77359400, or 2000000000, with only one
// character behind them. The target may change only once the whole text has been read.
TEST(TextForm, FailedReadLeavesTheTargetAsItWas)
{
    // Cut inside the length, inside the characters, and a length far beyond the stream.
    for (const TBytes& bytes : {TBytes{5, 0}, TBytes{5, 0, 0, 0, 'a', 'b'}, TBytes{0, 0x94, 0x35, 0x77, 'a'}}) {
        TMemoryStream stream(bytes);
        std::string read = "previous";
        EXPECT_THROW(ReadStringFromStream(stream, read), EReadError);
        EXPECT_EQ(read, "previous");
    }
}

TEST(TextForm, ErrorCarriesTheExactMessage)
{
    // The length promises one character and the stream ends there, so the read fails after the
    // length was accepted.
    TMemoryStream stream(TBytes{1, 0, 0, 0});
    try {
        (void)ReadStringFromStream(stream);
        FAIL() << "no error";
    } catch (const EVelmoError& error) {
        EXPECT_STREQ(error.what(), "Stream read error");
    }
}

// ---- every encoding: a cut at any byte inside it fails with "Stream read error"

struct TEncodingCase {
    // Only shown in failure messages, so unlike TTextCase::Name it may contain spaces.
    const char* Name;
    TBytes Bytes;
    std::function<void(TStream&)> Read;
};

// Each reader creates its own target, since the test calls it once per cut and nothing may carry
// over from one call to the next. An encoding added here gets the cut test without further code.
std::vector<TEncodingCase> Encodings()
{
    TFixtureWriter text, list, table, font, codes;
    text.Text("Hello");
    list.Texts({"one", "", "three"});
    table.Table({{"a", "b"}, {"", "d"}});
    font.Font("Arial", "-16777201", "26", "1", {1, 0, 1, 0});
    codes.Codes({1, 2, 3});
    return {
        {"text form", text.Bytes, [](TStream& s) { (void)ReadStringFromStream(s); }},
        {"text list", list.Bytes,
         [](TStream& s) {
             TStrings l;
             ReadStringsFromStream(l, s);
         }},
        {"text table", table.Bytes,
         [](TStream& s) {
             TStringGrid g;
             ReadGridFromStream(g, s);
         }},
        {"font", font.Bytes,
         [](TStream& s) {
             TFont f;
             ReadFontFromStream(f, s);
         }},
        {"code list", codes.Bytes,
         [](TStream& s) {
             TLanguageList l;
             l.ReadFromStream(s);
         }},
    };
}

TEST(Encodings, EveryShortReadFails)
{
    for (const auto& e : Encodings()) {
        {
            // The uncut bytes must read without error and leave nothing over. Otherwise a cut in
            // an unused tail would not fail, and the loop below would prove nothing.
            TMemoryStream whole(e.Bytes);
            EXPECT_NO_THROW(e.Read(whole)) << e.Name;
            EXPECT_EQ(whole.Remaining(), 0u) << e.Name;
        }
        // For "Hello", nine bytes long, the cuts run from 0 to 8: 0 to 3 end inside the length, 4
        // to 8 inside the characters. Cut 0 is an empty stream, which must fail too.
        for (std::size_t cut = 0; cut < e.Bytes.size(); ++cut) {
            TMemoryStream stream(e.Bytes.data(), cut);
            EXPECT_THROW(e.Read(stream), EReadError) << e.Name << " cut at " << cut;
        }
    }
}

TEST(Encodings, HostileCountsFailAtOnceWithoutAllocatingByThem)
{
    // Fits in a 32-bit signed integer, so it is read as a valid positive count and not handled
    // like a negative one.
    constexpr std::int32_t huge = 2000000000;
    struct TCase {
        const char* Name;
        TBytes Bytes;
        std::function<void(TStream&)> Read;
    };
    std::vector<TCase> cases = {
        {"text length", TFixtureWriter().Int(huge).Raw({'a', 'b'}).Bytes,
         [](TStream& s) { (void)ReadStringFromStream(s); }},
        {"text count", TFixtureWriter().Int(huge).Text("x").Bytes,
         [](TStream& s) {
             TStrings l;
             ReadStringsFromStream(l, s);
         }},
        {"columns", TFixtureWriter().Int(huge).Int(1).Text("x").Bytes,
         [](TStream& s) {
             TStringGrid g;
             ReadGridFromStream(g, s);
         }},
        {"rows", TFixtureWriter().Int(1).Int(huge).Text("x").Bytes,
         [](TStream& s) {
             TStringGrid g;
             ReadGridFromStream(g, s);
         }},
        {"codes", TFixtureWriter().Int(huge).Raw({1, 2}).Bytes,
         [](TStream& s) {
             TLanguageList l;
             l.ReadFromStream(s);
         }},
    };
    for (const auto& c : cases) {
        TMemoryStream stream(c.Bytes);
        // Created after the stream, right before the read it is meant to observe. The bound of
        // 4096 leaves room for small allocations while ruling out one sized by the claimed
        // 2000000000.
        TAllocationWatch watch;
        EXPECT_THROW(c.Read(stream), EReadError) << c.Name;
        EXPECT_LT(watch.Largest(), 4096u) << c.Name;
    }
}

// ---- text list

TEST(TextList, EmptyListIsFourZeroBytesAndReadingItEmptiesTheTarget)
{
    // The parentheses around TBytes{...} keep the macro from splitting its arguments at the commas
    // inside the braces.
    EXPECT_EQ(Written([](TStream& s) { WriteStringsToStream({}, s); }), (TBytes{0, 0, 0, 0}));
    TMemoryStream stream(TBytes{0, 0, 0, 0});
    TStrings list{"old"};
    ReadStringsFromStream(list, stream);
    EXPECT_TRUE(list.empty());
}

TEST(TextList, DuplicatesAndEmptyTextsComeBackInOrder)
{
    // The last entry is one zero byte, not an empty text; its length of 1 must keep it distinct
    // from the second entry.
    const TStrings texts{"same", "", "same", std::string("\0", 1)};
    TBytes bytes = Written([&](TStream& s) { WriteStringsToStream(texts, s); });
    EXPECT_EQ(bytes, TFixtureWriter().Texts(texts).Bytes);
    TMemoryStream stream(bytes);
    TStrings list{"old"};
    ReadStringsFromStream(list, stream);
    EXPECT_EQ(list, texts);
}

TEST(TextList, NegativeCountReadsEmptyAndConsumesOnlyTheCount)
{
    TMemoryStream stream(TFixtureWriter().Int(-3).Text("x").Bytes);
    TStrings list{"old"};
    ReadStringsFromStream(list, stream);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(stream.Position(), 4u);
}

TEST(TextList, ShortReadKeepsTheEntriesReadSoFar)
{
    TFixtureWriter w;
    // Four entries are promised, two are complete, and the third claims 9 characters but has one.
    // The result is "one" and "two" without "old": the list is emptied before entries are added,
    // so unlike a single text it does not survive a failed read.
    w.Int(4).Text("one").Text("two").Int(9).Byte('t');
    TMemoryStream stream(w.Bytes);
    TStrings list{"old"};
    EXPECT_THROW(ReadStringsFromStream(list, stream), EReadError);
    EXPECT_EQ(list, (TStrings{"one", "two"}));
}

// ---- text table

TEST(TextTable, CellsAreStoredInColumnOrder)
{
    TStringGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(3);
    // The text names its place, so "12" is column 1, row 2. The bytes must hold all rows of column
    // 0 before column 1; swapping the loops in the writer would put "10" after "00".
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 3; ++r)
            grid.SetCell(c, r, std::to_string(c) + std::to_string(r));
    TBytes bytes = Written([&](TStream& s) { WriteGridToStream(grid, s); });
    EXPECT_EQ(bytes, TFixtureWriter().Table({{"00", "01", "02"}, {"10", "11", "12"}}).Bytes);
    TStringGrid read;
    TMemoryStream stream(bytes);
    ReadGridFromStream(read, stream);
    EXPECT_EQ(read, grid);
}

// The grid never shrinks below one column and one row, but the stored counts decide how many cells
// follow. With 0 columns and 4 rows the grid becomes 1 by 4, yet none is read. For -2 and -7 the
// product is 14, so multiplying the counts unchecked would wrongly find cells. Position 8 is just
// past the two counts.
TEST(TextTable, CountsBelowOneGiveOneAndReadNoCell)
{
    struct TCase {
        std::int32_t Cols, Rows;
        int ExpectCols, ExpectRows;
    };
    for (auto c : {TCase{0, 4, 1, 4}, TCase{3, 0, 3, 1}, TCase{-2, -7, 1, 1}}) {
        TMemoryStream stream(TFixtureWriter().Int(c.Cols).Int(c.Rows).Text("not a cell").Bytes);
        TStringGrid grid;
        grid.SetCell(0, 0, "old");
        ReadGridFromStream(grid, stream);
        EXPECT_EQ(grid.ColCount(), c.ExpectCols);
        EXPECT_EQ(grid.RowCount(), c.ExpectRows);
        EXPECT_EQ(grid.Cell(0, 0), "old") << "no cell is read, so none is replaced";
        EXPECT_EQ(stream.Position(), 8u);
    }
}

TEST(TextTable, ShortReadKeepsTheNewCountsAndTheCellsReadSoFar)
{
    TFixtureWriter w;
    // Column order puts "a" at (0,0), "b" at (0,1) and "c" at (1,0). The cell at (1,1) has a
    // length of 5 and no characters, so it keeps "old", which also shows that shrinking from 5 by
    // 5 preserves the cells still in range.
    w.Int(2).Int(2).Text("a").Text("b").Text("c").Int(5);
    TMemoryStream stream(w.Bytes);
    TStringGrid grid;
    grid.SetColCount(5);
    grid.SetRowCount(5);
    grid.SetCell(1, 1, "old");
    EXPECT_THROW(ReadGridFromStream(grid, stream), EReadError);
    EXPECT_EQ(grid.ColCount(), 2);
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cell(0, 0), "a");
    EXPECT_EQ(grid.Cell(0, 1), "b");
    EXPECT_EQ(grid.Cell(1, 0), "c");
    EXPECT_EQ(grid.Cell(1, 1), "old");
}

// ---- font

TEST(Font, TheDefaultTitleFontHasTheDocumentedBytes)
{
    // Colour, size and character set are stored as decimal texts, each with its own length, not as
    // binary integers. The four style bytes at the end have no length and stand for bold, italic,
    // underline and strikeout in that order.
    const TBytes expected = {0x05, 0, 0, 0, 0x41, 0x72, 0x69, 0x61, 0x6C,                   // "Arial"
                             0x08, 0, 0, 0, 0x31, 0x36, 0x37, 0x37, 0x37, 0x32, 0x31, 0x35, // "16777215"
                             0x02, 0, 0, 0, 0x32, 0x36,                                     // "26"
                             0x01, 0, 0, 0, 0x31,                                           // "1"
                             0x01, 0, 0, 0};                                                // bold only
    EXPECT_EQ(Written([](TStream& s) { WriteFontToStream(TitleFont(), s); }), expected);
    TMemoryStream stream(expected);
    TFont read;
    // Set beforehand because a zero style byte must switch a style off, not just leave it alone.
    read.Italic = true;
    ReadFontFromStream(read, stream);
    EXPECT_EQ(read, TitleFont());
}

TEST(Font, EveryPartComesBack)
{
    TFont font;
    font.Name = "Times New Roman";
    // As 32 bits this is 0xFF00000F, negative when signed, so the sign must survive the trip
    // through decimal text.
    font.Color = -16777201; // a system colour
    font.Size = -12;
    font.Charset = 186;
    font.Italic = font.Underline = font.StrikeOut = true;
    TBytes bytes = Written([&](TStream& s) { WriteFontToStream(font, s); });
    EXPECT_EQ(bytes, TFixtureWriter().Font("Times New Roman", "-16777201", "-12", "186", {0, 1, 1, 1}).Bytes);
    TMemoryStream stream(bytes);
    TFont read;
    read.Bold = true;
    ReadFontFromStream(read, stream);
    EXPECT_EQ(read, font);
}

// 257 is 0x101 and keeps 1, -1 keeps 255, and 186 already fits. An out-of-range number is
// therefore reduced, not rejected.
TEST(Font, OnlyTheLowEightBitsOfTheCharacterSetCount)
{
    for (auto [text, charset] : {std::pair{"257", 1}, std::pair{"-1", 255}, std::pair{"186", 186}}) {
        TMemoryStream stream(TFixtureWriter().Font("A", "0", "8", text, {0, 0, 0, 0}).Bytes);
        TFont read;
        ReadFontFromStream(read, stream);
        EXPECT_EQ(read.Charset, charset) << text;
    }
}

TEST(Font, AnyNonZeroStyleByteSetsTheStyle)
{
    // 2 and 255 switch their styles on just as 1 does; only the 0 for italic leaves it off.
    TMemoryStream stream(TFixtureWriter().Font("A", "0", "8", "1", {2, 0, 255, 1}).Bytes);
    TFont read;
    ReadFontFromStream(read, stream);
    EXPECT_TRUE(read.Bold);
    EXPECT_FALSE(read.Italic);
    EXPECT_TRUE(read.Underline);
    EXPECT_TRUE(read.StrikeOut);
}

// Parts are set in the order name, colour, size, character set, and the first bad number stops the
// rest. With size "2.5" the name is already "New" and the colour 255, while the size stays 77 and
// the character set 42. The styles end up off although the stream holds four ones, so those bytes
// are not applied after a failure.
TEST(Font, NonIntegerNumberFailsAndKeepsThePartsSetBefore)
{
    struct TCase {
        // Bad repeats whichever of the three number texts fails, because the error message quotes
        // it.
        std::string Color, Size, Charset, Bad;
        std::string ExpectName;
        std::int32_t ExpectColor, ExpectSize;
    };
    const TCase cases[] = {
        {"12a", "26", "1", "12a", "New", 99, 77},
        {"", "26", "1", "", "New", 99, 77},
        {"255", "2.5", "1", "2.5", "New", 255, 77},
        {"255", "26", "x", "x", "New", 255, 26},
        {"255", "26", "99999999999", "99999999999", "New", 255, 26},
    };
    for (const auto& c : cases) {
        TMemoryStream stream(TFixtureWriter().Font("New", c.Color, c.Size, c.Charset, {1, 1, 1, 1}).Bytes);
        TFont font;
        font.Name = "Old";
        font.Color = 99;
        font.Size = 77;
        font.Charset = 42;
        font.Bold = font.Italic = font.Underline = font.StrikeOut = true;
        try {
            ReadFontFromStream(font, stream);
            FAIL() << "no error for " << c.Bad;
        } catch (const EConvertError& error) {
            EXPECT_EQ(std::string(error.what()), "'" + c.Bad + "' is not a valid integer value");
        }
        EXPECT_EQ(font.Name, c.ExpectName);
        EXPECT_EQ(font.Color, c.ExpectColor);
        EXPECT_EQ(font.Size, c.ExpectSize);
        EXPECT_EQ(font.Charset, 42);
        EXPECT_FALSE(font.Bold || font.Italic || font.Underline || font.StrikeOut) << "styles are cleared first";
    }
}

TEST(Font, EveryNumberTheWriterProducesConvertsBack)
{
    // INT32_MIN is the hard case: its digits, 2147483648, exceed INT32_MAX, so converting them as
    // a positive 32-bit number and negating afterwards would fail.
    for (std::int32_t value : {0, 1, -1, 26, 16777215, -16777201, INT32_MAX, INT32_MIN})
        EXPECT_EQ(StrToInt(std::to_string(value)), value);
}

// ---- file stream

class FileStream : public testing::Test {
protected:
    // The process id keeps test programs running side by side from using the same file.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("velmo-stream-" + std::to_string(::getpid()) + ".dat");
    // Removing a file that does not exist is no error here, which the missing-file test relies on.
    void TearDown() override { std::filesystem::remove(path); }
};

TEST_F(FileStream, WritesAndReadsBackMoreThanOneBufferFull)
{
    TStrings texts;
    // Entry 0 takes 17 bytes: 4 for the length, 12 for "text number " and 1 digit. With the count
    // in front, the whole file comes to 408894 bytes.
    for (int i = 0; i < 20000; ++i)
        texts.push_back("text number " + std::to_string(i));
    {
        // The inner block ends the output stream's life before the file is measured and opened for
        // reading.
        TFileStream out(path.string(), TFileStream::Mode::Create);
        WriteStringsToStream(texts, out);
        EXPECT_TRUE(out.Flush());
    }
    EXPECT_EQ(std::filesystem::file_size(path), TFixtureWriter().Texts(texts).Size());
    TFileStream in(path.string(), TFileStream::Mode::Read);
    EXPECT_EQ(in.Remaining(), std::filesystem::file_size(path));
    TStrings read;
    ReadStringsFromStream(read, in);
    EXPECT_EQ(read, texts);
    EXPECT_EQ(in.Remaining(), 0u);
    // At the end of the file a single-byte read must throw like the longer reads, not return some
    // value.
    EXPECT_THROW(in.ReadByte(), EReadError);
}

TEST_F(FileStream, AMissingFileFailsToOpen)
{
    // The fixture's path is not created in this test, so the parent of "missing" does not exist
    // either.
    EXPECT_THROW(TFileStream((path / "missing").string(), TFileStream::Mode::Read), EFOpenError);
}

} // namespace

} // namespace velmo
