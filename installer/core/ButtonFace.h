#pragma once
// What a menu button shows in one language: its action word, its title with the height that title
// needs, its hint, and the character set they are shown in.

#include "installer/core/TextMeasure.h"
#include "project/MenuButton.h"

#include <cstdint>
#include <optional>
#include <string>

namespace velmo {

struct TButtonFace {
    int Entry = 0;          // the language entry whose texts are shown
    std::string ActionWord; // the hover hint once highlighted
    std::string Title;
    std::string Hint; // the title's tooltip until the first highlight; empty keeps the old one
    std::uint8_t Charset = 1;
    int TitleHeight = 0; // one line, or room for two
    int TitleTop = 0;    // within the caption panel
};

// The caption's face: Arial, 8 points, bold, silver.
TFont CaptionFont();
// The width of the caption label; a wider title takes two lines.
inline constexpr int CaptionWidth = 148;

// The face of `button` in `language`; none when the button lacks the language. Files before
// version "7" held six languages of texts: an entry from the seventh on shows the first. Fails with
// "List index out of bounds (%d)" when a list lacks the entry.
std::optional<TButtonFace> FaceOf(const TMenuButton& button, std::uint8_t language, const std::string& fileVersion,
                                  const TTextMeasure& measure);

} // namespace velmo
