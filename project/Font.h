#pragma once
// A font as the project stores it: face, colour, size, character set and four styles.

#include <cstdint>
#include <string>

namespace velmo {

struct TFont {
    std::string Name = "MS Sans Serif";
    std::int32_t Color = 0;   // 0x00BBGGRR, or negative for a system colour
    std::int32_t Size = 8;    // points
    std::uint8_t Charset = 1; // Windows character set number
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;

    bool operator==(const TFont&) const = default;
};

constexpr std::int32_t clWhite = 16777215;

} // namespace velmo
