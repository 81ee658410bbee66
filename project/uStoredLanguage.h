#pragma once
// The row of the installer's language box chosen last, kept in the registry under
// Software\Velmo\SoftwareInstaller, value "Language" (a 32-bit integer). Machine-wide where the
// user may write it, per user otherwise.

#include <cstdint>
#include <optional>

// The stored row, when a 32-bit integer value exists (the raw value; the caller checks its range).
std::optional<std::int32_t> ReadStoredLanguage();
void WriteStoredLanguage(std::int32_t row);
void DeleteStoredLanguage();
