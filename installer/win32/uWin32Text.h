#pragma once
// Texts and fonts of the Win32 front end: the project's 8-bit texts shown as UTF-16 through the
// project's code pages, fonts made from the stored name, size, style and character set, and the
// text measurement the core asks for (in pixels at 96 dots per inch, the core's unit).

#include "installer/core/uTextMeasure.h"
#include "project/uFont.h"

#include <windows.h>

#include <cstdint>
#include <string>

// 8-bit `bytes` in the code page of `charset` (186 Baltic, else Western) as UTF-16.
std::wstring Wide(const std::string& bytes, std::uint8_t charset = 1);
// A colour value as the project stores it (0x00BBGGRR, or a system colour when negative).
COLORREF ToColorRef(std::int32_t color);

// A font of the project at `dpi` dots per inch; the caller deletes it.
HFONT MakeFont(const TFont& font, int dpi);

// Measures with fonts made at 96 dots per inch on the screen.
TTextMeasure Win32TextMeasure();
