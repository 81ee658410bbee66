#pragma once
// Saves the designer's files whole (platform/SafeFile.h), reporting a failure as an error that
// names the file and the reason.

#include "project/Errors.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace velmo {

// A file that could not be created or written; the message names the file and the reason.
class EFCreateError : public EVelmoError {
public:
    using EVelmoError::EVelmoError;
};

// Replaces the file at `path` by `bytes`. On failure throws EFCreateError; the old file is then
// unchanged and no temporary file is left behind.
void SaveBytesToFile(const QString& path, const std::vector<std::uint8_t>& bytes);

} // namespace velmo
