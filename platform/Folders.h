#pragma once
// What walking a folder tree needs from the file system, for both systems: the names in a folder,
// what an entry is, where links lead and whether a path lies inside a folder. Paths are UTF-8;
// the Windows side hands them to the wide functions.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace velmo {

namespace platform::folders {

// A file's or folder's identity, whatever path leads to it.
struct TFileId {
    std::uint64_t Volume = 0;
    std::uint64_t Index = 0;
    friend bool operator==(const TFileId& a, const TFileId& b) { return a.Volume == b.Volume && a.Index == b.Index; }
    friend bool operator<(const TFileId& a, const TFileId& b)
    {
        return a.Volume < b.Volume || (a.Volume == b.Volume && a.Index < b.Index);
    }
};

struct TEntryInfo {
    enum class TKind { File, Folder, Link, Special, Unreadable };
    TKind Kind = TKind::Unreadable;
    std::string What;                 // Special: "a FIFO", "a device", "a socket"; Unreadable: the reason
    std::uint64_t Size = 0;           // files
    std::int64_t Modified = 0;        // files: the last change of the bytes, in nanoseconds since 1970 (UTC)
    std::int64_t Changed = 0;         // files: the last change of the bytes or the entry (POSIX ctime); 0 where unknown
    std::uint32_t Permissions = 0444; // files: the permission bits
    TFileId Id;
};

// What `path` is. A symbolic link (or, on Windows, any path that leads elsewhere) is Link unless
// `follow` is set, when it is what the link leads to.
TEntryInfo Look(const std::string& path, bool follow);

// Whether `path`, links followed, is a folder, or a regular file.
bool IsFolder(const std::string& path);
bool IsFile(const std::string& path);

// The names in a folder, without "." and "..", in no particular order, or why it cannot be read.
TResult<std::vector<std::string>> ListNames(const std::string& folder);

// Where a link leads: its own text and the path with every link resolved.
struct TLinkTarget {
    enum class TFailure { None, Missing, Loop, Unreadable };
    std::string Text; // what the link says (on Windows: where it leads)
    std::string Real; // empty on failure
    TFailure Failure = TFailure::None;
    std::string Problem; // Unreadable: the reason
};
TLinkTarget FollowLink(const std::string& path);

// The path from the root with every link resolved, or why it leads nowhere.
TResult<std::string> RealPath(const std::string& path);

// Whether `real` is `root` or lies below it (both resolved by RealPath).
bool Inside(const std::string& real, const std::string& root);

// Whether the file can be opened for reading (never waiting on a FIFO), or why not.
TResult<void> CanRead(const std::string& path);

// A file opened to be read as a walk found it: a link at the last step of its path is not
// followed and a FIFO is never waited on. Look() tells what the open file is now, whatever has
// happened to its path since, so a reader can tell that it still reads the file it checked.
class TReadFile {
public:
    TReadFile() = default;
    ~TReadFile();
    TReadFile(const TReadFile&) = delete;
    TReadFile& operator=(const TReadFile&) = delete;

    // Fails, too, when the path's last step is a link.
    TResult<void> Open(const std::string& path);
    TEntryInfo Look() const;
    // The number of bytes read, 0 at the end.
    TResult<std::size_t> Read(void* buffer, std::size_t count);

private:
    std::intptr_t handle = -1;
};

// `folder` and `name` joined with the system's separator.
std::string Join(const std::string& folder, const std::string& name);

// The folder part of a path ("" when it has none) and the last part.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

} // namespace platform::folders

} // namespace velmo
