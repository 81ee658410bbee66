#pragma once
// Texts and fonts of the Win32 front ends: the project's 8-bit texts shown as UTF-16 through the
// project's code pages, and fonts made from the stored name, size, style and character set.

#include "project/Font.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace velmo {

// 8-bit `bytes` in the code page of `charset` (186 Baltic, else Western) as UTF-16.
std::wstring Wide(const std::string& bytes, std::uint8_t charset = 1);
// A colour value as the project stores it (0x00BBGGRR, or a system colour when negative).
COLORREF ToColorRef(std::int32_t color);

// A font of the project at `dpi` dots per inch; the caller deletes it.
HFONT MakeFont(const TFont& font, int dpi);

// A font made once and deleted with its owner.
class TFontHandle {
public:
    TFontHandle() = default;
    ~TFontHandle() { Reset(); }
    TFontHandle(const TFontHandle&) = delete;
    TFontHandle& operator=(const TFontHandle&) = delete;

    void Reset(HFONT font = nullptr)
    {
        if (handle)
            DeleteObject(handle);
        handle = font;
    }
    HFONT Get() const { return handle; }

private:
    HFONT handle = nullptr;
};

} // namespace velmo
