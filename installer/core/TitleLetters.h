#pragma once
// The product's title as the installer draws it: one letter at a time in the title font, spread
// over the title panel.

#include "installer/core/TextMeasure.h"

#include <string>
#include <vector>

namespace velmo {

struct TTitleLetter {
    std::string Text; // one character, as its byte
    int Left = 0;     // within the title panel
    int Top = 0;
    int Width = 0; // the letter's own width plus 5: the room it may paint in
    int Height = 0;
};

// The letters of `title` in `font`, placed as ArrangeTitle spreads them and centred in height.
std::vector<TTitleLetter> LayoutTitle(const std::string& title, const TFont& font, const TTextMeasure& measure);

} // namespace velmo
