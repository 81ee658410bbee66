#pragma once
// The language dialog of the Win32 front end: one radio button per language offered, in one
// column up to five and two from six, in the texts of the language shown on the buttons.

#include "project/Languages.h"

#include <windows.h>

#include <cstdint>

namespace velmo {

// Shows the dialog over `owner` and returns the code chosen; 0 when the user cancelled (Cancel,
// Escape or the close box) or `languages` is empty (then nothing is shown).
std::uint8_t AskLanguageWin32(HWND owner, std::uint8_t textLanguage, const TLanguageList& languages);

} // namespace velmo
