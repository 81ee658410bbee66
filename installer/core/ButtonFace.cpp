/*
 * Works out the texts and the caption's position for one menu button in one language. The
 * language's index in the button's own list picks the entry in three parallel text lists, and the
 * title is then measured in the caption font to settle its height and top.
 */
#include "installer/core/ButtonFace.h"

#include "installer/core/MenuGeometry.h"
#include "installer/core/MenuLook.h"
#include "project/Languages.h"
#include "project/ProjectFile.h"

#include <cmath>

namespace velmo {

TFont CaptionFont()
{
    TFont font;
    font.Name = "Arial";
    font.Size = 8;
    font.Bold = true;
    // Red sits in the lowest byte, as in a Win32 COLORREF.
    font.Color = Silver.R | Silver.G << 8 | Silver.B << 16;
    return font;
}

std::optional<TButtonFace> FaceOf(const TMenuButton& button, std::uint8_t language, const std::string& fileVersion,
                                  const TTextMeasure& measure)
{
    const int k = button.LanguageList.IndexOf(language);
    if (k < 0)
        return std::nullopt;
    TButtonFace face;
    // Index 6 reads entry 0 in a file below version "7" and entry 6 in a later one.
    face.Entry = (k >= 6 && !VersionReaches(fileVersion, "7")) ? 0 : k;
    face.Charset = CharsetOfLanguage(language);
    face.ActionWord = TMenuButton::Entry(button.ActionWords, face.Entry);
    face.Title = TMenuButton::Entry(button.TitleTranslations, face.Entry);
    face.Hint = TMenuButton::Entry(button.Hints, face.Entry);

    TFont font = CaptionFont();
    font.Charset = face.Charset;
    // Measured after the character set is filled in, since the set can change the glyphs. A line
    // height of 14 gives two-line room of 31 - 2 = 29.
    const int lineHeight = measure.TextHeight(font);
    // Room for two lines when the title does not fit on one; halves round to even.
    face.TitleHeight = measure.TextWidth(font, face.Title) > CaptionWidth
                           ? static_cast<int>(std::nearbyint(lineHeight * 2.2)) - 2
                           : lineHeight;
    face.TitleTop = (layout::CaptionPanelHeight - face.TitleHeight) / 2;
    return face;
}

} // namespace velmo
