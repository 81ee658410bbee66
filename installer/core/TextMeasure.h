#pragma once
// Text measurement, which only a front end can do: it knows the faces of its system.

#include "project/Font.h"

#include <functional>
#include <string>

namespace velmo {

struct TTextMeasure {
    // The width in pixels of `text` on one line in `font`; `text` is 8-bit bytes in the code page
    // of the font's character set.
    std::function<int(const TFont& font, const std::string& text)> TextWidth;
    // The height in pixels of the text "ABC" in `font`: one line.
    std::function<int(const TFont& font)> TextHeight;
};

} // namespace velmo
