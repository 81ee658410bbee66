#pragma once
// The title font chosen in the font dialog: what the user leaves as offered keeps its stored value,
// so "Arial" 26 bold white stays exactly that on a machine that draws it with another face; what
// the user changes is stored as chosen; the character set is never changed here.

#include "project/Font.h"

#include <optional>
#include <string>

namespace velmo {

// A font as a font chooser shows it.
struct TFontParts {
    std::string Family; // UTF-8
    int PointSize = 0;  // 0 or below: none chosen
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    bool operator==(const TFontParts&) const = default;
};

// The stored font with the user's changes: `offered` is what the chooser showed for it,
// `chosen` what it shows when the user confirms, `color` the colour chosen.
TFont MergeFontChoice(const TFont& stored, const TFontParts& offered, const TFontParts& chosen, std::int32_t color);

// The message when the chosen face's name cannot be stored (the file keeps it in Windows-1252),
// or none.
std::optional<std::string> FontNameRefusal(const std::string& family);

// "The title's font is Arial, drawn here with Liberation Sans.", or empty when the two are one.
std::string StoredFaceNote(const std::string& storedName, const std::string& drawnFamily);

} // namespace velmo
