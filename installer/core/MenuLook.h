#pragma once
// The installer window's colours and the look of a convenience product, for both front ends.

#include "project/Font.h"

#include <cstdint>

namespace velmo {

struct TRgb {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;
    bool operator==(const TRgb&) const = default;
};

inline constexpr TRgb Black{0, 0, 0};
inline constexpr TRgb White{255, 255, 255};
inline constexpr TRgb Red{255, 0, 0};
inline constexpr TRgb Silver{192, 192, 192};
// Replaces red for a convenience product.
inline constexpr TRgb ConvenienceGreen{173, 211, 0};

struct TMenuLook {
    // The bars, the title panel, the three steps and a highlighted title.
    TRgb Accent;
    // The pictures of the picture holder that the lamps show, unlit and lit.
    const char* LampOff;
    const char* LampOn;
    // The maker line at the bottom left.
    const char* MakerLine;
};

// Red, or the convenience green with green lamps and the convenience maker line.
TMenuLook LookOf(bool convenienceProduct);

// The installer window's caption, and the program's name on the task bar and its error boxes.
inline constexpr const char* InstallerCaption = "Velmo Software Installer v4.0";
inline constexpr const char* InstallerProgramName = "Velmo Software Installer";

// The window's own font: the language box and the messages drawn in the window.
TFont WindowFont();
// The font of the maker and copyright lines at the bottom left, white.
TFont MakerLineFont();

} // namespace velmo
