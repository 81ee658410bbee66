#pragma once
// Text measurement, which only a front end can do: it knows the faces of its system.

#include "project/uFont.h"

#include <string>

class ITextMeasure {
public:
    virtual ~ITextMeasure() = default;
    // The width in pixels of `text` on one line in `font`; `text` is 8-bit bytes in the code page
    // of the font's character set.
    virtual int TextWidth(const TFont& font, const std::string& text) = 0;
    // The height in pixels of the text "ABC" in `font`: one line.
    virtual int TextHeight(const TFont& font) = 0;
};
