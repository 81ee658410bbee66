#pragma once
// The row of the installer's language box chosen last, kept in the registry under
// Software\Velmo\SoftwareInstaller, value "Language" (a 32-bit integer). Machine-wide where the
// user may write it, per user otherwise.

#include "platform/Platform.h"

#include <cstdint>
#include <optional>

namespace velmo {

// The stored row, when a 32-bit integer value exists (the raw value; the caller checks its range).
std::optional<std::int32_t> ReadStoredLanguage(platform::IPlatform& system);
void WriteStoredLanguage(platform::IPlatform& system, std::int32_t row);
void DeleteStoredLanguage(platform::IPlatform& system);

} // namespace velmo
