#pragma once
// The seven Windows versions a button can have its own start command for, and the running one.

#include "platform/Platform.h"
#include "project/uCodeList.h"

#include <cstdint>
#include <string>

struct TOperatingSystemListTag;
using TOperatingSystemList = TCodeList<TOperatingSystemListTag>;

// "Windows 3.11" (0) to "Windows XP" (6); "Unknown" otherwise.
std::string OperatingSystemName(std::uint8_t code);
// The code of the running system, 1 to 6, from the platform's version record.
std::uint8_t RunningOperatingSystem();
// The mapping behind RunningOperatingSystem.
std::uint8_t OperatingSystemFromVersion(const platform::OsVersion& version);
