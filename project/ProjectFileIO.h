#pragma once
// Reading and writing whole setup data files, for every program that does: the installer, the
// designer and the disc production. One routine, one set of messages.

#include "project/Errors.h"
#include "project/Globals.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmo {

// A setup data file that could not be read or written. what() is the whole message with its reason
// ("Error reading file D:\Setup.dat: Stream read error", "Cannot create file \"D:\x.dat\". Access
// denied"); Brief() the message the windows show for a read ("Error reading file D:\Setup.dat").
class EProjectFileError : public EVelmoError {
public:
    enum class TKind {
        Missing,     // nothing at the path
        NotAFile,    // a folder, a device, a FIFO
        Unreadable,  // it cannot be opened, or reading it fails (a damaged file)
        Uncreatable, // the file (or its temporary file) cannot be created
        Unwritable,  // writing it failed part way (a full disk)
    };
    EProjectFileError(TKind kind, std::string path, const std::string& reason);

    TKind Kind() const { return kind; }
    const std::string& Path() const { return path; }
    const std::string& Brief() const { return brief; }

private:
    TKind kind;
    std::string path;
    std::string brief;
};

// Why `path` cannot be read as a file: "no such file", "it is a folder, not a file", "it is a
// device, not a file"...; nothing for a regular file or a link to one. Reading a FIFO or a device
// could wait for ever.
std::optional<std::string> SourceFileProblem(const std::string& path);
// Throws EProjectFileError (Missing or NotAFile) when `path` cannot be read as a file.
void RefuseNonFile(const std::string& path);

// Replaces `project` by the file at `path` (UTF-8). On failure the settings read so far keep their
// values (callers that must keep the earlier project hold a TProjectBackup).
void ReadProjectFile(const std::string& path, TProjectSettings& project);
// The project that the file at `path` holds, read into empty settings.
[[nodiscard]] TProjectSettings ReadProjectFile(const std::string& path);

// `project` as a version "7" file.
std::vector<std::uint8_t> ProjectFileBytes(const TProjectSettings& project);

// Writes `project` to `path` whole: through a temporary file beside it, so that a
// failure leaves the old file and no part ("Cannot create file ..." or "Cannot write file ...").
void WriteProjectFile(const std::string& path, const TProjectSettings& project);

} // namespace velmo
