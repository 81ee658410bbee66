#pragma once
// What the language dialog shows, whichever front end draws it: its texts in the language chosen
// last, the language marked at first, and how the radio buttons fill the group.

#include "installer/core/MenuGeometry.h"
#include "project/Languages.h"

#include <cstdint>
#include <string>

namespace velmo {

// Where the dialog's parts stand, in pixels of its client area.
namespace languagedialog {
inline constexpr int ClientWidth = 340;
inline constexpr int ClientHeight = 177;
inline constexpr TRect Group{8, 8, 321, 137};
inline constexpr TRect Ok{143, 150, 89, 23};
inline constexpr TRect Cancel{240, 150, 89, 23};
} // namespace languagedialog

struct TLanguageDialogTexts {
    std::string Caption; // code-page bytes, in `charset`
    std::string Group;
    std::string Ok = "OK";
    std::string Cancel;
    std::uint8_t Charset = DefaultCharset;
};

TLanguageDialogTexts LanguageDialogTexts(std::uint8_t textLanguage);

// What a screen reader calls the menu's language box: "Select Language" in the chosen language,
// in English for a language without installer texts. UTF-8.
std::string LanguageBoxName(std::uint8_t textLanguage);

// The radio button marked when the dialog opens: the language shown last, else the first.
int InitialLanguageIndex(std::uint8_t textLanguage, const TLanguageList& languages);

// One column up to five languages, else two, filled column by column as a radio group fills them.
struct TRadioGrid {
    int Columns = 1;
    int PerColumn = 0;
    int Column(int index) const { return index / PerColumn; }
    int Row(int index) const { return index % PerColumn; }
};
TRadioGrid LanguageRadioGrid(int count);

} // namespace velmo
