/*
 * Compares what the font dialog offered with what came back, part by part, and carries only the
 * differences into the stored font. The two message functions cover a face name that cannot be
 * stored and a face drawn with another one.
 */
#include "designer/core/FontChoice.h"

#include "platform/AsciiText.h"
#include "project/CodePages.h"

namespace velmo {

TFont MergeFontChoice(const TFont& stored, const TFontParts& offered, const TFontParts& chosen, std::int32_t color)
{
    TFont result = stored;
    if (chosen.Family != offered.Family)
        result.Name = Utf8ToAnsi(chosen.Family, TCodePage::Western1252);
    // A size of 0 or below never replaces the stored one: stored 26 with chosen 0 stays 26.
    if (chosen.PointSize > 0 && chosen.PointSize != offered.PointSize)
        result.Size = chosen.PointSize;
    if (chosen.Bold != offered.Bold)
        result.Bold = chosen.Bold;
    if (chosen.Italic != offered.Italic)
        result.Italic = chosen.Italic;
    if (chosen.Underline != offered.Underline)
        result.Underline = chosen.Underline;
    if (chosen.StrikeOut != offered.StrikeOut)
        result.StrikeOut = chosen.StrikeOut;
    // There is no offered colour to compare with, so the chosen one is taken every time.
    result.Color = color;
    return result;
}

std::optional<std::string> FontNameRefusal(const std::string& family)
{
    const auto refused = FirstUnstorable(family, TCodePage::Western1252);
    if (!refused)
        return std::nullopt;
    return "The name of the font \"" + family + "\" holds " + CodePointName(*refused) +
           ", which the setup data file cannot store. Choose another font.";
}

std::string StoredFaceNote(const std::string& storedName, const std::string& drawnFamily)
{
    if (EqualIgnoringCaseAZ(storedName, drawnFamily))
        return {};
    return "The title's font is " + storedName + ", drawn here with " + drawnFamily + ".";
}

} // namespace velmo
