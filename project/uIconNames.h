#pragma once
// The icon catalogue's names, in catalogue order. The installer's pictures, the designer's icon
// box and the project defaults all take them from here.

#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 18> IconNames = {
    "Velmo_16",        "Velmo_32",        "Velmo_32_2",    "Velmo_Admcup",  "Velmo_Cam",     "Velmo_Digitize",
    "Velmo_Joystick",  "Velmo_Keyboard",  "Velmo_Modem",   "Velmo_Modem_2", "Velmo_Mouse",   "Velmo_Network",
    "Velmo_Network_2", "Velmo_Network_3", "Velmo_Scanner", "Velmo_Site",    "Velmo_Sndcard", "Velmo_Ups",
};
