#pragma once
// The icon catalogue's names, in catalogue order. The installer's pictures, the designer's icon
// box and the project defaults all take them from here.

#include <array>
#include <string_view>

namespace velmo {

inline constexpr std::array<std::string_view, 18> IconNames = {
    "Velmo_16",        "Velmo_32",        "Velmo_32_2",    "Velmo_Admcup",  "Velmo_Cam",     "Velmo_Digitize",
    "Velmo_Joystick",  "Velmo_Keyboard",  "Velmo_Modem",   "Velmo_Modem_2", "Velmo_Mouse",   "Velmo_Network",
    "Velmo_Network_2", "Velmo_Network_3", "Velmo_Scanner", "Velmo_Site",    "Velmo_Sndcard", "Velmo_Ups",
};

// The largest size, in pixels at 96 dpi, at which a catalogue icon is drawn: "Velmo_16" is a
// 16-pixel icon; the others are 32-pixel icons (most also come at 16 for small places).
constexpr int IconNaturalSize(std::string_view name)
{
    return name == "Velmo_16" ? 16 : 32;
}

} // namespace velmo
