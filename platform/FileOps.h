#pragma once
// The few file-system calls that replacing a file needs, for both systems. Paths are UTF-8; the
// Windows side hands them to the wide functions, so any name the file system holds works.
// Results are 0 or the error number (errno values on both systems).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Result.h"

namespace velmo {

namespace platform::fileops {

// The file that writing to `path` replaces: `path` itself, or, through symbolic links, the file
// they name (a link to a missing file names the file to create). A failure when what is there is
// no regular file (a folder, a device, a FIFO) or the links loop.
TResult<std::string> WriteTarget(const std::string& path);

// The size of the regular file at `path`, links followed, or why it cannot be read as a file:
// NoSuchFile, "it is a folder, not a file", "it is a device, not a file", "it is a FIFO, not a
// file", "it is a socket, not a file", or the system's reason. Reading a FIFO or a device could
// wait for ever.
TResult<std::uint64_t> SourceSize(const std::string& path);
constexpr const char* NoSuchFile = "no such file";

// Why the entry at `path` itself (a link not followed) is no regular file: "it is a symbolic
// link", "it is a folder", ...; nothing for a regular file or when nothing is there.
std::optional<std::string> EntryProblem(const std::string& path);

// Creates a new file for writing (never an existing one); the descriptor, or -1 with `error`.
int CreateNew(const std::string& path, int& error);
// Opens a file for reading, or creates or empties one for writing; the descriptor, or -1 with `error`.
int OpenForReading(const std::string& path, int& error);
int CreateOrTruncate(const std::string& path, int& error);
// Writes all bytes; 0 or the error.
int WriteAll(int fd, const void* data, std::size_t size);
// Flushes the file's bytes to the disk and closes it; 0 or the first error.
int FlushAndClose(int fd);
void CloseQuietly(int fd);
// Gives the new file the permissions of the file it will replace, when there is one.
void CopyPermissions(const std::string& from, int fd);

// Reads `size` bytes at `offset`; 0, or the error (EIO when the file ends before).
int ReadAt(int fd, std::uint64_t offset, void* data, std::size_t size);
// The open file's size; 0 or the error.
int SizeOf(int fd, std::uint64_t& size);

// Makes a new folder (never an existing one) that only the user can enter; 0 or the error.
int MakeFolder(const std::string& path);
// Removes an empty folder; 0 or the error.
int RemoveFolder(const std::string& path);
// Makes a new folder in `parent` named `prefix` and random letters, that nobody else made first
// and only the user may enter or change (on Windows an access list of the user and the system
// alone, whatever the parent hands down); its path, or empty with `error`.
std::string MakePrivateFolder(const std::string& parent, const std::string& prefix, int& error);
// The user's folder for temporary files.
std::string TemporaryFolder();

// Renames over an existing target in one step.
int Rename(const std::string& from, const std::string& to);
int Remove(const std::string& path);
// A second name for an existing file (a hard link) or, where the file system has none, a copy
// with the file's permissions.
int LinkOrCopy(const std::string& existing, const std::string& newPath);
// Makes the renames in the folder holding `path` survive a power cut.
void SyncFolderOf(const std::string& path);

// The path from the root: a relative path taken from the working folder, in the system's own
// separators; the path as given when that fails.
std::string FullPath(const std::string& path);

// For tests of what a failing disk does: after `after` calls of `call` that go through, the next
// `count` fail with `error`, as the system would fail them (0 puts them right again).
enum class TFaultyCall { Link, Copy, Sync, Rename, Write, Count };
void InjectFault(TFaultyCall call, int error, int count = 1, int after = 0);
// The error an injected fault gives this call of `call`, or 0.
int TakeFault(TFaultyCall call);

// The longest name a folder entry may have, in bytes.
constexpr std::size_t NameMax = 255;

} // namespace platform::fileops

} // namespace velmo
