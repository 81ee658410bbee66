/*
 * Turns a platform version record into catalogue codes, and those into a column of a project. The
 * record first becomes a modern version number, which is then expanded into a chain of codes from
 * most to least specific; the first code the project holds decides the column. A separate mapping
 * to the codes 1 to 6 closes the chain. Both the name lookup and the chain rely on how codes are
 * placed in the catalogue table.
 */
#include "project/OperatingSystems.h"

namespace velmo {

namespace {

using platform::TProcessor;

// The modern versions, numbered as their codes: 7 Vista, 8 Windows 7, 9 Windows 8 and 8.1, 10, 11.
constexpr int FirstModern = 7;
constexpr int Windows10 = 10;
constexpr int Windows11 = 11;
// The first build of Windows 11, which still reports version 10.0.
constexpr std::uint32_t FirstWindows11Build = 22000;

// The modern version a system of the NT family is, or 0 for one before Vista.
int ModernVersion(const platform::OsVersion& v)
{
    // Must come before the plain test for 10, which would also accept the newer builds: 10.0 build
    // 22000 gives 11, build 19045 falls through and gives 10.
    if (v.Major > 10 || (v.Major == 10 && v.Build >= FirstWindows11Build))
        return Windows11;
    if (v.Major == 10)
        return Windows10;
    // 6.0 gives 7, 6.1 gives 8, and 6.2 and 6.3 both give 9.
    if (v.Major == 6)
        return v.Minor >= 2 ? 9 : v.Minor == 1 ? 8 : FirstModern;
    if (v.Major > 6) // 7.x to 9.x never came out; taken as the newest before 10
        return 9;
    return 0;
}

} // namespace

const std::vector<TSystemEntry>& SystemCatalogue()
{
    // Row k must hold code k, because OperatingSystemName uses the code as an index. For rows 7 to
    // 11 the code must also equal the version, because SystemFallbackChain pushes the version
    // itself as a code.
    static const std::vector<TSystemEntry> catalogue = {
        {0, "Windows 3.11", 0, TProcessor::Unknown},
        {1, "Windows 95", 0, TProcessor::Unknown},
        {2, "Windows 98", 0, TProcessor::Unknown},
        {3, "Windows 2000", 0, TProcessor::Unknown},
        {4, "Windows Millennium", 0, TProcessor::Unknown},
        {5, "Windows NT", 0, TProcessor::Unknown},
        {6, "Windows XP", 0, TProcessor::Unknown},
        {7, "Windows Vista", 7, TProcessor::Unknown},
        {8, "Windows 7", 8, TProcessor::Unknown},
        {9, "Windows 8 / 8.1", 9, TProcessor::Unknown},
        {10, "Windows 10", Windows10, TProcessor::Unknown},
        {11, "Windows 11", Windows11, TProcessor::Unknown},
        {12, "Windows 10 x86", Windows10, TProcessor::X86},
        {13, "Windows 10 x64", Windows10, TProcessor::X64},
        {14, "Windows 10 ARM64", Windows10, TProcessor::Arm64},
        {15, "Windows 11 x64", Windows11, TProcessor::X64},
        {16, "Windows 11 ARM64", Windows11, TProcessor::Arm64},
    };
    return catalogue;
}

std::uint8_t LastSystemCode()
{
    return SystemCatalogue().back().Code;
}

std::string OperatingSystemName(std::uint8_t code)
{
    return code < SystemCatalogue().size() ? SystemCatalogue()[code].Name : "Unknown";
}

std::uint8_t OperatingSystemFromVersion(const platform::OsVersion& v)
{
    if (!v.Ok)
        return 1;
    switch (v.PlatformId) {
    case 0: return 1;
    case 1:
        // 4.90 gives 4, 4.10 gives 2 and 4.0 gives 1, so the higher minor version has to be tested
        // first.
        if (v.Major > 4 || (v.Major == 4 && v.Minor >= 90))
            return 4;
        if (v.Major == 4 && v.Minor > 0)
            return 2;
        return 1;
    case 2:
        // 4.0 gives 5 and 5.0 gives 3; 5.1 and everything later, 10.0 included, gives 6.
        if (v.Major <= 4)
            return 5;
        if (v.Major == 5 && v.Minor == 0)
            return 3;
        return 6;
    default: return 1;
    }
}

std::uint8_t RunningOperatingSystem(platform::IPlatform& system)
{
    return OperatingSystemFromVersion(system.Version());
}

std::vector<std::uint8_t> SystemFallbackChain(const platform::OsVersion& v)
{
    std::vector<std::uint8_t> chain;
    // Zero, for a failed record or another platform, lies below FirstModern: the loop is skipped
    // and the chain holds just the one code added at the end.
    const int running = v.Ok && v.PlatformId == 2 ? ModernVersion(v) : 0;
    // From the running version down to Vista: the version with this processor, then the version.
    for (int version = running; version >= FirstModern; --version) {
        // Entries for any processor are left out here, since the line after the loop adds them;
        // otherwise an unknown processor would put the same code in twice.
        for (const TSystemEntry& entry : SystemCatalogue())
            if (entry.Version == version && entry.Processor != TProcessor::Unknown && entry.Processor == v.Processor)
                chain.push_back(entry.Code);
        chain.push_back(static_cast<std::uint8_t>(version));
    }
    chain.push_back(OperatingSystemFromVersion(v));
    return chain;
}

int SystemColumn(const TOperatingSystemList& systems, const platform::OsVersion& version)
{
    // The chain's order decides, not the project's: with the columns 6, 10, 14, Windows 10 on
    // ARM64 tries 14 first and gets column 2.
    for (std::uint8_t code : SystemFallbackChain(version))
        if (const int column = systems.IndexOf(code); column >= 0)
            return column;
    return -1;
}

} // namespace velmo
