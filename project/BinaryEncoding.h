#pragma once
// The binary encodings of the project's values: text form, text list, text table, font.

#include "project/Font.h"
#include "project/Streams.h"
#include "project/StringGrid.h"

#include <string>
#include <vector>

namespace velmo {

using TStrings = std::vector<std::string>;

void WriteStringToStream(const std::string& text, TStream& stream);
void ReadStringFromStream(TStream& stream, std::string& text);
std::string ReadStringFromStream(TStream& stream);

void WriteStringsToStream(const TStrings& list, TStream& stream);
void ReadStringsFromStream(TStrings& list, TStream& stream);

void WriteGridToStream(const TStringGrid& grid, TStream& stream);
void ReadGridFromStream(TStringGrid& grid, TStream& stream);

void WriteFontToStream(const TFont& font, TStream& stream);
void ReadFontFromStream(TFont& font, TStream& stream);

// Decimal integer of the font's numbers; fails with "'%s' is not a valid integer value".
std::int32_t StrToInt(const std::string& text);

} // namespace velmo
