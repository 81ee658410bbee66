#pragma once
// The installer's pictures, embedded in Setup.exe as PNG and JPEG files rendered from the SVG art
// at build time (at their own size and at twice it, for high-DPI screens), decoded once with the
// Windows Imaging Component and drawn with their transparency.

#include <windows.h>

#include <map>
#include <string>

namespace velmo {

// The catalogue's icons are the resources 101 to 118, in catalogue order.
inline constexpr int FirstIconResource = 101;

class TPictures {
public:
    explicit TPictures(HINSTANCE instance);
    ~TPictures();
    TPictures(const TPictures&) = delete;
    TPictures& operator=(const TPictures&) = delete;

    // Draws the picture named like the holder's component ("imOn", "background") into `target`,
    // from its double-size rendering when the target is larger than the picture's own size.
    void Draw(HDC dc, const char* name, const RECT& target);

private:
    struct TDecoded {
        HBITMAP Bitmap = nullptr;
        int Width = 0;
        int Height = 0;
    };
    const TDecoded& Decoded(const std::string& resource);

    HINSTANCE instance;
    std::map<std::string, TDecoded> decoded;
};

} // namespace velmo
