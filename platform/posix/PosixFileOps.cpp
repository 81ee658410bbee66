/*
 * File calls on POSIX descriptors and paths that staged writing is built from. Calls that act
 * return 0 or an errno value, those that open or make something set `error` beside their result,
 * and checks answer in words. A staged file passes through WriteTarget, CreateNew,
 * CopyPermissions, WriteAll, FlushAndClose, Rename and SyncFolderOf in this order; CommitTogether
 * adds EntryProblem and LinkOrCopy before its renames. A non-zero TakeFault makes a step fail with
 * that error.
 */
#include "platform/FileOps.h"
#include "platform/Folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace velmo {

namespace platform::fileops {
namespace {

namespace folders = platform::folders;

// The folder a path names its file in; a bare name is in the working folder.
std::string FolderOf(const std::string& path)
{
    const std::string folder = folders::FolderOf(path);
    return folder.empty() ? "." : folder;
}

const char* KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "it is a folder";
    if (S_ISFIFO(mode))
        return "it is a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is a device";
    if (S_ISSOCK(mode))
        return "it is a socket";
    return "it is not a regular file";
}

} // namespace

TResult<std::uint64_t> SourceSize(const std::string& path)
{
    struct stat st {};
    // ENOTDIR means a parent is no folder, so the file cannot exist either. CommitTogether
    // compares the reason with NoSuchFile to tell a new target from an unreadable one.
    if (::stat(path.c_str(), &st) != 0)
        return Failed(errno == ENOENT || errno == ENOTDIR ? NoSuchFile : std::strerror(errno));
    if (!S_ISREG(st.st_mode)) {
        // The comparison must match KindOf's last text, or the message would say "not a file"
        // twice.
        const std::string kind = KindOf(st.st_mode);
        return Failed(kind == "it is not a regular file" ? kind : kind + ", not a file");
    }
    return static_cast<std::uint64_t>(st.st_size);
}

TResult<std::string> WriteTarget(const std::string& path)
{
    std::string current = path;
    // As many links as the system itself follows before it calls it a loop.
    for (int links = 0; links <= 40; ++links) {
        struct stat st {};
        // lstat looks at the link itself. A link to a missing file ends here with the missing
        // name, which is then the file to create.
        if (::lstat(current.c_str(), &st) != 0)
            return current; // a new file (or a failure that creating it will report)
        if (S_ISREG(st.st_mode))
            return current;
        if (!S_ISLNK(st.st_mode))
            return Failed(KindOf(st.st_mode));
        // Some file systems report size 0 for a link, hence the 255. The extra byte shows
        // truncation: a 10-byte link gets 11 bytes, and a full buffer means the link has grown
        // since lstat.
        std::vector<char> buffer(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = ::readlink(current.c_str(), buffer.data(), buffer.size());
        if (n < 0 || static_cast<std::size_t>(n) >= buffer.size())
            return Failed("its symbolic link cannot be read");
        const std::string link(buffer.data(), static_cast<std::size_t>(n));
        // A relative link counts from the folder that holds the link, not from the working folder.
        if (link.front() == '/')
            current = link;
        else
            current = FolderOf(current).append("/").append(link);
    }
    // 41 looks allow a chain of 40 links with a file at its end.
    return Failed("its symbolic links lead round in a loop");
}

std::optional<std::string> EntryProblem(const std::string& path)
{
    struct stat st {};
    // A missing entry is no problem: the target may be a new file.
    if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode))
        return std::nullopt;
    return S_ISLNK(st.st_mode) ? "it is a symbolic link" : KindOf(st.st_mode);
}

int CreateNew(const std::string& path, int& error)
{
    // O_EXCL refuses a name already taken, even by a dangling link, with EEXIST; TStagedFile then
    // tries another name.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    error = fd < 0 ? errno : 0;
    return fd;
}

int OpenForReading(const std::string& path, int& error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    error = fd < 0 ? errno : 0;
    return fd;
}

int CreateOrTruncate(const std::string& path, int& error)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    error = fd < 0 ? errno : 0;
    return fd;
}

int WriteAll(int fd, const void* data, std::size_t size)
{
    if (const int fault = TakeFault(TFaultyCall::Write))
        return fault;
    const auto* bytes = static_cast<const char*>(data);
    std::size_t written = 0;
    while (written < size) {
        // One call may take fewer bytes than offered, so the loop goes on from where it stopped.
        const ssize_t n = ::write(fd, bytes + written, std::min<std::size_t>(size - written, 1 << 30));
        if (n > 0)
            written += static_cast<std::size_t>(n);
        else if (n == 0)
            return EIO;
        else if (errno != EINTR)
            return errno;
    }
    return 0;
}

int FlushAndClose(int fd)
{
    // The descriptor is closed whatever fsync says, and the first error is the one returned.
    int error = ::fsync(fd) != 0 ? errno : TakeFault(TFaultyCall::Sync);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

void CloseQuietly(int fd)
{
    ::close(fd);
}

void CopyPermissions(const std::string& from, int fd)
{
    struct stat st {};
    // Without an earlier file the new one keeps the mode from CreateNew, 0666 less the umask.
    if (::stat(from.c_str(), &st) == 0)
        ::fchmod(fd, st.st_mode & 07777);
}

int Rename(const std::string& from, const std::string& to)
{
    if (const int fault = TakeFault(TFaultyCall::Rename))
        return fault;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int Remove(const std::string& path)
{
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

int LinkOrCopy(const std::string& existing, const std::string& newPath)
{
    // A hard link keeps the old content reachable after a rename replaces the first name. Any
    // failure to link leads to the copy.
    if (TakeFault(TFaultyCall::Link) == 0 && ::link(existing.c_str(), newPath.c_str()) == 0)
        return 0;
    if (const int fault = TakeFault(TFaultyCall::Copy))
        return fault;
    // A missing file gives ENOENT here, which CommitTogether reads as "nothing to back up".
    // O_NOFOLLOW refuses a symbolic link.
    const int in = ::open(existing.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0)
        return errno;
    int error = 0;
    const int out = CreateNew(newPath, error);
    if (out < 0) {
        ::close(in);
        return error;
    }
    // The copy stands for the file: it keeps its permissions, not what the umask would give.
    if (struct stat st{}; ::fstat(in, &st) == 0)
        ::fchmod(out, st.st_mode & 07777);
    std::vector<char> buffer(1 << 16);
    while (error == 0) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n == 0)
            break;
        if (n < 0) {
            if (errno != EINTR)
                error = errno;
            continue;
        }
        error = WriteAll(out, buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(in);
    // Closing comes even after a failed copy, but its error counts only when there was none
    // before.
    const int closed = FlushAndClose(out);
    if (error == 0)
        error = closed;
    // A partial copy must not pass for a backup.
    if (error != 0)
        ::unlink(newPath.c_str());
    return error;
}

void SyncFolderOf(const std::string& path)
{
    // A rename outlasts a power cut only once the folder itself is flushed. Failures are ignored,
    // as the rename has already happened.
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

std::string FullPath(const std::string& path)
{
    if (path.empty() || path.front() == '/')
        return path;
    std::vector<char> folder(4096);
    // ERANGE means the buffer is too small: 4096 becomes 8192, and so on. Any other failure
    // returns the path as given.
    while (!::getcwd(folder.data(), folder.size())) {
        if (errno != ERANGE)
            return path;
        folder.resize(folder.size() * 2);
    }
    std::string full = folder.data();
    // In the root folder getcwd gives "/", which needs no second slash.
    if (full.empty() || full.back() != '/')
        full += '/';
    return full + path;
}

int ReadAt(int fd, std::uint64_t offset, void* data, std::size_t size)
{
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::pread(fd, bytes, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        // The file ended before `size` bytes were read. That is an error, so 0 always means a
        // filled buffer.
        if (n == 0)
            return EIO;
        bytes += n;
        offset += static_cast<std::uint64_t>(n);
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

int SizeOf(int fd, std::uint64_t& size)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return errno;
    size = static_cast<std::uint64_t>(st.st_size);
    return 0;
}

int MakeFolder(const std::string& path)
{
    return ::mkdir(path.c_str(), 0700) == 0 ? 0 : errno;
}

int RemoveFolder(const std::string& path)
{
    return ::rmdir(path.c_str()) == 0 ? 0 : errno;
}

std::string MakePrivateFolder(const std::string& parent, const std::string& prefix, int& error)
{
    // mkdtemp overwrites the six X in place with a unique ending and makes the folder for this
    // user only.
    std::string pattern = folders::Join(parent, prefix + "XXXXXX");
    if (!::mkdtemp(pattern.data())) {
        error = errno;
        return {};
    }
    error = 0;
    return pattern;
}

std::string TemporaryFolder()
{
    const char* folder = std::getenv("TMPDIR");
    // A TMPDIR that is set but empty counts as unset.
    return folder && *folder ? folder : "/tmp";
}

} // namespace platform::fileops

} // namespace velmo
