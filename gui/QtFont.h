#pragma once
// The project's fonts and colours as Qt sees them. A colour value is 0x00BBGGRR; a negative value
// names a system colour, taken from the application's palette.

#include "project/Font.h"

#include <QColor>
#include <QFont>

#include <cstdint>

namespace velmo {

// Face, point size and the four styles; the colour and the character set are not part of a QFont.
QFont ToQFont(const TFont& font);
QColor ToQColor(std::int32_t color);
// The colour value of a colour, 0x00BBGGRR.
std::int32_t FromQColor(const QColor& color);

} // namespace velmo
