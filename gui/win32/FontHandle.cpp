/*
 * Converts stored texts, colours and fonts into the forms Win32 calls take.
 */
#include "gui/win32/FontHandle.h"

#include "project/CodePages.h"

namespace velmo {

std::wstring Wide(const std::string& bytes, std::uint8_t charset)
{
    const std::u16string text = AnsiToUtf16(bytes, CodePageOfCharset(charset));
    return std::wstring(text.begin(), text.end());
}

COLORREF ToColorRef(std::int32_t color)
{
    // The low byte is the system colour's index: 0x8000000F is negative and gives 15,
    // COLOR_BTNFACE.
    if (color < 0)
        return GetSysColor(color & 0xFF);
    return static_cast<COLORREF>(color & 0x00FFFFFF);
}

HFONT MakeFont(const TFont& font, int dpi)
{
    const std::wstring name = Wide(font.Name);
    // Negative asks for the character height, not the cell's. 8 points at 96 dpi give -11.
    return CreateFontW(-MulDiv(font.Size > 0 ? font.Size : 8, dpi, 72), 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL,
                       font.Italic, font.Underline, font.StrikeOut, font.Charset, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, name.c_str());
}

} // namespace velmo
