#pragma once
// The Windows versions a button can have its own start command for, and which of a project's
// columns the running system takes. Codes 0 to 6 are the seven versions of old; from 7 on come the
// versions makers target today and, for Windows 10 and 11, each with a processor family. A running
// system takes the most specific column of the project that fits it, along one fallback chain that
// ends with the code of old, so a project with only codes 0 to 6 starts what it always started.

#include "platform/Platform.h"
#include "project/CodeList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velmo {

struct TOperatingSystemListTag;
using TOperatingSystemList = TCodeList<TOperatingSystemListTag>;

// One code of the catalogue.
struct TSystemEntry {
    std::uint8_t Code;
    const char* Name;
    int Version;                    // the modern version it names (7 Vista ... 11), 0 for the old codes
    platform::TProcessor Processor; // Unknown: any processor
};
// The catalogue, in code order.
const std::vector<TSystemEntry>& SystemCatalogue();
// The last code of the catalogue.
std::uint8_t LastSystemCode();

// "Windows 3.11" (0) to "Windows XP" (6), "Windows Vista" (7) to "Windows 11 ARM64" (16);
// "Unknown" otherwise.
std::string OperatingSystemName(std::uint8_t code);
// The code of old of the running system, 1 to 6, from the platform's version record.
std::uint8_t RunningOperatingSystem(platform::IPlatform& system);
// The mapping behind RunningOperatingSystem: only the platform, major and minor version count.
std::uint8_t OperatingSystemFromVersion(const platform::OsVersion& version);

// The codes a running system takes, most specific first, ending with its code of old: Windows 11
// on ARM64 gives 16, 11, 14, 10, 9, 8, 7, 6.
std::vector<std::uint8_t> SystemFallbackChain(const platform::OsVersion& version);
// The position in `systems` of the first code of the chain it holds, or -1.
int SystemColumn(const TOperatingSystemList& systems, const platform::OsVersion& version);

} // namespace velmo
