/*
 * Converts the project's stored texts, colours and fonts into what GDI takes, and measures text
 * with those fonts. Wide is the base of the rest: font names and measured texts both pass through
 * it.
 */
#include "installer/win32/uWin32Text.h"

#include "project/uCodePages.h"

namespace {

// A screen DC with a font selected, released with the object.
class TScreenFont {
public:
    explicit TScreenFont(const TFont& font) : dc(GetDC(nullptr)), handle(MakeFont(font, 96))
    {
        old = SelectObject(dc, handle);
    }
    ~TScreenFont()
    {
        SelectObject(dc, old);
        DeleteObject(handle);
        ReleaseDC(nullptr, dc);
    }
    TScreenFont(const TScreenFont&) = delete;
    TScreenFont& operator=(const TScreenFont&) = delete;

    HDC dc;

private:
    HFONT handle;
    HGDIOBJ old;
};

} // namespace

std::wstring Wide(const std::string& bytes, std::uint8_t charset)
{
    const std::u16string text = AnsiToUtf16(bytes, CodePageOfCharset(charset));
    // Copied unit by unit, which keeps surrogate pairs intact because wchar_t has 16 bits on
    // Windows.
    return std::wstring(text.begin(), text.end());
}

COLORREF ToColorRef(std::int32_t color)
{
    // A negative value has its top bit set and the system colour's index in the low byte:
    // 0x8000000F gives index 15, the button face.
    if (color < 0)
        return GetSysColor(color & 0xFF);
    return static_cast<COLORREF>(color & 0x00FFFFFF);
}

HFONT MakeFont(const TFont& font, int dpi)
{
    const std::wstring name = Wide(font.Name);
    // A negative height asks for the height of the characters without the internal leading. Points
    // become pixels at 72 to the inch: size 8 gives 11 pixels at 96 dpi and 16 at 144. A size of
    // zero or less counts as 8.
    return CreateFontW(-MulDiv(font.Size > 0 ? font.Size : 8, dpi, 72), 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL,
                       font.Italic, font.Underline, font.StrikeOut, font.Charset, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, name.c_str());
}

TTextMeasure Win32TextMeasure()
{
    return {[](const TFont& font, const std::string& text) {
                // The font is made anew for each measurement and freed on return.
                TScreenFont measure(font);
                const std::wstring wide = Wide(text, font.Charset);
                SIZE size{};
                GetTextExtentPoint32W(measure.dc, wide.c_str(), static_cast<int>(wide.size()), &size);
                return static_cast<int>(size.cx);
            },
            [](const TFont& font) {
                TScreenFont measure(font);
                SIZE size{};
                GetTextExtentPoint32W(measure.dc, L"ABC", 3, &size);
                return static_cast<int>(size.cy);
            }};
}
