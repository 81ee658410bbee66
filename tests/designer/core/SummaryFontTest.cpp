// How the summary describes the title font and names its colour.
#include "designer/core/FontDescription.h"

#include <gtest/gtest.h>

namespace velmo {

namespace {

// Checks the text the summary gives for a title font: the quoted name, its styles, the size and
// the colour. A plain colour has red in its lowest byte and blue in its third, and a system colour
// has the top bit set with an index below it. Colours with an identifier are described by name,
// others by a dollar sign and eight hex digits.
TFont Font(const char* name, std::int32_t size, std::int32_t color, bool bold = false, bool italic = false,
           bool underline = false, bool strikeOut = false)
{
    TFont f;
    f.Name = name;
    f.Size = size;
    f.Color = color;
    f.Bold = bold;
    f.Italic = italic;
    f.Underline = underline;
    f.StrikeOut = strikeOut;
    return f;
}

// Adds as unsigned, because the sum does not fit a signed 32-bit number, and casts afterwards:
// index 15 gives 0x8000000F, a negative value.
constexpr std::int32_t System(std::uint32_t index)
{
    return static_cast<std::int32_t>(0x80000000u + index);
}

} // namespace

TEST(SummaryFont, DescribesNameStylesSizeAndColour)
{
    struct Case {
        TFont Font;
        const char* Expected;
    };
    // A font without styles gets "normal" straight after the comma, with no blank, while each
    // style that is set has a blank before it. Strikeout alone is enough to leave "normal" out.
    const Case cases[] = {
        {Font("Arial", 26, clWhite, true), "\"Arial\", bold, 26pt, white"},
        {Font("Arial", 10, 0), "\"Arial\",normal, 10pt, black"},
        {Font("Times New Roman", 12, 0x0000FF, false, true, true), "\"Times New Roman\", italic, underline, 12pt, red"},
        {Font("Courier", 9, 0x808000, true, true, true, true),
         "\"Courier\", bold, italic, underline, strikeout, 9pt, teal"},
        {Font("Arial", 8, 0x800000, false, false, false, true), "\"Arial\", strikeout, 8pt, navy"},
        {Font("MS Sans Serif", 8, System(15)), "\"MS Sans Serif\",normal, 8pt, btnface"},
        {Font("Arial", 14, 0x0012ABCD, true), "\"Arial\", bold, 14pt, $0012ABCD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FontDescription(c.Font), c.Expected);
}

TEST(SummaryFont, NamesEveryColourWithAnIdentifier)
{
    struct Case {
        std::int32_t Color;
        const char* Expected;
    };
    // The whole 32-bit value has to match, so 1 is not black. System index 24 is the last with a
    // name; 25 is hex 19 and is written as $80000019.
    const Case cases[] = {
        {0x000000, "black"},
        {0x000080, "maroon"},
        {0x008000, "green"},
        {0x008080, "olive"},
        {0x800000, "navy"},
        {0x800080, "purple"},
        {0x808000, "teal"},
        {0x808080, "gray"},
        {0xC0C0C0, "silver"},
        {0x0000FF, "red"},
        {0x00FF00, "lime"},
        {0x00FFFF, "yellow"},
        {0xFF0000, "blue"},
        {0xFF00FF, "fuchsia"},
        {0xFFFF00, "aqua"},
        {0xFFFFFF, "white"},
        {0x1FFFFFFF, "none"},
        {System(0), "scrollbar"},
        {System(1), "background"},
        {System(8), "windowtext"},
        {System(15), "btnface"},
        {System(19), "inactivecaptiontext"},
        {System(21), "3ddkshadow"},
        {System(22), "3dlight"},
        {System(24), "infobk"},
        // No identifier: past the system colours, other system-looking values, plain colours.
        {System(25), "$80000019"},
        {static_cast<std::int32_t>(0xFF00000Fu), "$FF00000F"},
        {0x00000001, "$00000001"},
        {0x00ABCDEF, "$00ABCDEF"},
        {0x20000000, "$20000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorDescription(c.Color), c.Expected) << std::hex << c.Color;
    // The identifier keeps its prefix and capitals, which the description drops. A colour without
    // one gives an empty text.
    EXPECT_EQ(ColorIdent(System(15)), "clBtnFace");
    EXPECT_EQ(ColorIdent(0x123456), "");
}

} // namespace velmo
