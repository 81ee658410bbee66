#pragma once
// Unpacking the disc a download program carries (download/PayloadFormat.h), checking every file
// against its SHA-256 as it is written, and removing what was unpacked.

#include "download/PayloadFormat.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmo {

struct TUnpackEvents {
    // Told the bytes unpacked so far and the disc's size; answers false to stop.
    std::function<bool(std::uint64_t done, std::uint64_t total)> Progress;
};

// A download program opened to read what it carries.
class TPayloadReader {
public:
    // Fails with EDownloadError when `program` cannot be read or carries no whole, intact index.
    explicit TPayloadReader(const std::string& program);
    ~TPayloadReader();
    TPayloadReader(const TPayloadReader&) = delete;
    TPayloadReader& operator=(const TPayloadReader&) = delete;

    const std::vector<TPayloadEntry>& Entries() const { return entries; }
    // The bytes of all the files together.
    std::uint64_t Total() const { return total; }

    // Writes every folder and file into `folder` (which exists and holds nothing of the same
    // names); no file is made but from the program, none is opened that was there before. Fails
    // with EDownloadError when the program is damaged (a file's digest differs, the frame ends too
    // soon or goes on) or a file cannot be written, with EDownloadCancelled when progress said stop;
    // what was written then stays for the caller to remove.
    void UnpackInto(const std::string& folder, const TUnpackEvents& events = {}) const;
    // What of the disc `folder` no longer holds as the program carries it (a file missing,
    // another size or other bytes, a link or folder in a file's place); nothing when all is there.
    std::optional<std::string> UnpackedProblem(const std::string& folder) const;

private:
    int fd = -1;
    std::string program;
    TPayloadTrailer trailer;
    std::vector<TPayloadEntry> entries;
    std::uint64_t total = 0;
};

class EDownloadCancelled : public EDownloadError {
public:
    using EDownloadError::EDownloadError;
};

// The path of an index entry under `folder`, in the system's own separators.
std::string UnpackedPath(const std::string& folder, const std::string& entryPath);

// Removes `folder` and everything in it; a link is removed, never followed. 0, or the first error
// (what could not be removed stays).
int RemoveTree(const std::string& folder);

} // namespace velmo
