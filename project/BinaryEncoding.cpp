#include "project/BinaryEncoding.h"

#include "project/Errors.h"

#include <charconv>

namespace velmo {

void WriteStringToStream(const std::string& text, TStream& stream)
{
    stream.WriteInt32(static_cast<std::int32_t>(text.size()));
    if (!text.empty())
        stream.WriteBuffer(text.data(), text.size());
}

void ReadStringFromStream(TStream& stream, std::string& text)
{
    std::int32_t n = stream.ReadInt32();
    if (n <= 0) {
        text.clear();
        return;
    }
    // A length beyond the bytes left can never be satisfied: fail before allocating by it.
    if (static_cast<std::uint64_t>(n) > stream.Remaining())
        throw EReadError();
    // The target changes only once the whole text is there: a failed read leaves it as it was.
    std::string read(static_cast<std::size_t>(n), '\0');
    stream.ReadBuffer(read.data(), read.size());
    text = std::move(read);
}

std::string ReadStringFromStream(TStream& stream)
{
    std::string text;
    ReadStringFromStream(stream, text);
    return text;
}

void WriteStringsToStream(const TStrings& list, TStream& stream)
{
    stream.WriteInt32(static_cast<std::int32_t>(list.size()));
    for (const auto& text : list)
        WriteStringToStream(text, stream);
}

void ReadStringsFromStream(TStrings& list, TStream& stream)
{
    list.clear();
    std::int32_t n = stream.ReadInt32();
    for (std::int32_t i = 0; i < n; ++i)
        list.push_back(ReadStringFromStream(stream));
}

void WriteGridToStream(const TStringGrid& grid, TStream& stream)
{
    stream.WriteInt32(grid.ColCount());
    stream.WriteInt32(grid.RowCount());
    // Column by column, as the grid keeps its cells: the empty ones between are written as such,
    // and no cell is looked up.
    const auto rows = static_cast<std::int64_t>(grid.RowCount());
    std::int64_t next = 0; // column * rows + row of the next cell to write
    const std::string empty;
    auto emptyUpTo = [&](std::int64_t cell) {
        for (; next < cell; ++next)
            WriteStringToStream(empty, stream);
    };
    grid.ForEachCell([&](int c, int r, const std::string& text) {
        emptyUpTo(c * rows + r);
        WriteStringToStream(text, stream);
        ++next;
    });
    emptyUpTo(static_cast<std::int64_t>(grid.ColCount()) * rows);
}

namespace {
// A table stored with no cells (a count of 0 or below) still takes its other count, and writing it
// back stores every cell of it. Far beyond any table the designer makes (7 columns, 13 rows), yet
// small enough that a file of such tables cannot blow up to gigabytes when it is saved again.
constexpr std::int32_t MaxCountWithoutCells = 256;
} // namespace

void ReadGridFromStream(TStringGrid& grid, TStream& stream)
{
    std::int32_t c = stream.ReadInt32();
    std::int32_t r = stream.ReadInt32();
    if ((c < 1 || r < 1) && (c > MaxCountWithoutCells || r > MaxCountWithoutCells))
        throw ETableError(c, r, MaxCountWithoutCells);
    grid.SetColCount(c);
    grid.SetRowCount(r);
    // Every cell takes at least its four length bytes, so a hostile count ends at the stream's end.
    for (std::int32_t col = 0; col < c; ++col)
        for (std::int32_t row = 0; row < r; ++row)
            grid.SetCell(col, row, ReadStringFromStream(stream));
}

std::int32_t StrToInt(const std::string& text)
{
    std::int32_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // Also accept a leading "+" and surrounding blanks, as the usual conversion does.
    while (first < last && *first == ' ')
        ++first;
    while (last > first && last[-1] == ' ')
        --last;
    if (first < last && *first == '+' && last - first > 1 && first[1] != '-')
        ++first;
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (first == last || ec != std::errc() || ptr != last)
        throw EConvertError(text);
    return value;
}

void WriteFontToStream(const TFont& font, TStream& stream)
{
    WriteStringToStream(font.Name, stream);
    WriteStringToStream(std::to_string(font.Color), stream);
    WriteStringToStream(std::to_string(font.Size), stream);
    WriteStringToStream(std::to_string(font.Charset), stream);
    stream.WriteByte(font.Bold ? 1 : 0);
    stream.WriteByte(font.Italic ? 1 : 0);
    stream.WriteByte(font.Underline ? 1 : 0);
    stream.WriteByte(font.StrikeOut ? 1 : 0);
}

void ReadFontFromStream(TFont& font, TStream& stream)
{
    font.Bold = font.Italic = font.Underline = font.StrikeOut = false;
    font.Name = ReadStringFromStream(stream);
    font.Color = StrToInt(ReadStringFromStream(stream));
    font.Size = StrToInt(ReadStringFromStream(stream));
    font.Charset = static_cast<std::uint8_t>(StrToInt(ReadStringFromStream(stream)) & 0xFF);
    font.Bold = stream.ReadByte() != 0;
    font.Italic = stream.ReadByte() != 0;
    font.Underline = stream.ReadByte() != 0;
    font.StrikeOut = stream.ReadByte() != 0;
}

} // namespace velmo
