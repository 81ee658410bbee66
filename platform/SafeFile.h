#pragma once
// Writing a file so that it is never left half written: the bytes go to a temporary file beside
// the target, which replaces the target only once every byte is written and flushed to the disk.
// A failure leaves the old file as it was and no temporary file behind.

#include <cstddef>
#include <string>

namespace platform {

struct TReplaceResult {
    enum class Step { Done, Create, Write };
    Step failedAt = Step::Done;
    std::string reason; // the system's words for the failure ("No space left on device")
    bool Ok() const { return failedAt == Step::Done; }
};

// Replaces (or creates) the file at `path` with `size` bytes from `data`. An existing file's
// permissions carry over to the new one.
TReplaceResult ReplaceFile(const std::string& path, const void* data, std::size_t size);

} // namespace platform
