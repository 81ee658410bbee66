#pragma once
// What the language dialog shows, whichever front end draws it: its texts in the language chosen
// last, the language marked at first, and how the radio buttons fill the group.

#include "project/uLanguages.h"

#include <cstdint>
#include <string>

struct TLanguageDialogTexts {
    std::string caption; // code-page bytes, in `charset`
    std::string group;
    std::string cancel;
    std::uint8_t charset = DefaultCharset;
};

TLanguageDialogTexts LanguageDialogTexts(std::uint8_t textLanguage);

// What a screen reader calls the menu's language box: "Select Language" in the chosen language,
// in English for a language without installer texts. UTF-8.
std::string LanguageBoxName(std::uint8_t textLanguage);

// The radio button marked when the dialog opens: the language shown last, else the first.
int InitialLanguageIndex(std::uint8_t textLanguage, const TLanguageList& languages);

// One column up to five languages, else two, filled column by column as a radio group fills them.
struct TRadioGrid {
    int columns = 1;
    int perColumn = 0;
    int Column(int index) const { return index / perColumn; }
    int Row(int index) const { return index % perColumn; }
};
TRadioGrid LanguageRadioGrid(int count);
