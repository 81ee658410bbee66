/*
 * Turns the platform's version record into one of the codes that index the name table; code 0 has
 * a name but is never produced here.
 */
#include "project/uOperatingSystems.h"

#include <array>

std::string OperatingSystemName(std::uint8_t code)
{
    static const std::array<const char*, 7> names = {"Windows 3.11",       "Windows 95", "Windows 98", "Windows 2000",
                                                     "Windows Millennium", "Windows NT", "Windows XP"};
    return code < names.size() ? names[code] : "Unknown";
}

std::uint8_t OperatingSystemFromVersion(const platform::OsVersion& v)
{
    if (!v.ok)
        return 1;
    switch (v.platformId) {
    case 0: return 1;
    case 1:
        // 4.90 gives 4 (Windows Millennium), 4.10 gives 2 (Windows 98) and 4.0 falls through to 1
        // (Windows 95).
        if (v.major > 4 || (v.major == 4 && v.minor >= 90))
            return 4;
        if (v.major == 4 && v.minor > 0)
            return 2;
        return 1;
    case 2:
        if (v.major <= 4)
            return 5;
        // 5.0 gives 3 (Windows 2000); 5.1 and everything later gives 6 (Windows XP).
        if (v.major == 5 && v.minor == 0)
            return 3;
        return 6;
    default: return 1;
    }
}

std::uint8_t RunningOperatingSystem()
{
    return OperatingSystemFromVersion(platform::Platform().Version());
}
