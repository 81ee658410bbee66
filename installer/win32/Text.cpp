/*
 * Measures text by selecting the requested font into a screen DC for the length of one call. Both
 * functions of the returned TTextMeasure build their own TScreenFont, so no GDI object is kept
 * between calls.
 */
#include "installer/win32/Text.h"

#include "project/CodePages.h"

namespace velmo {

namespace {

// A screen DC with a font selected, released with the object.
class TScreenFont {
public:
    explicit TScreenFont(const TFont& font) : Dc(GetDC(nullptr)), handle(MakeFont(font, 96))
    {
        old = SelectObject(Dc, handle);
    }
    ~TScreenFont()
    {
        // The order matters: a font cannot be deleted properly while a DC still has it selected.
        SelectObject(Dc, old);
        DeleteObject(handle);
        ReleaseDC(nullptr, Dc);
    }
    TScreenFont(const TScreenFont&) = delete;
    TScreenFont& operator=(const TScreenFont&) = delete;

    HDC Dc;

private:
    HFONT handle;
    HGDIOBJ old;
};

} // namespace

TTextMeasure Win32TextMeasure()
{
    return {[](const TFont& font, const std::string& text) {
                TScreenFont measure(font);
                const std::wstring wide = Wide(text, font.Charset);
                SIZE size{};
                GetTextExtentPoint32W(measure.Dc, wide.c_str(), static_cast<int>(wide.size()), &size);
                return static_cast<int>(size.cx);
            },
            [](const TFont& font) {
                TScreenFont measure(font);
                SIZE size{};
                // The height comes from the font and not from the letters, so any short sample
                // serves.
                GetTextExtentPoint32W(measure.Dc, L"ABC", 3, &size);
                return static_cast<int>(size.cy);
            }};
}

} // namespace velmo
