/*
 * Answers questions about files and folders through direct POSIX calls and hands failures back as
 * values that carry the system's error text. Look by path and TReadFile::Look on an open handle
 * both end in InfoOf, so an entry seen by name can be compared with the one opened later.
 * FollowLink and RealPath share one resolver, and Inside compares paths such as it returns. Join,
 * FolderOf and NameOf work on the text alone and do not touch the disk.
 */
#include "platform/Folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace velmo {

namespace platform::folders {
namespace {

const char* SpecialKind(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "neither file nor folder";
}

std::string RealPathOrError(const std::string& path, int& error)
{
    // With a null buffer realpath allocates the result with malloc, so free has to release it,
    // even if building the string throws.
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    // An empty result means failure, since a resolved path holds at least "/".
    error = real ? 0 : errno;
    return real ? std::string(real.get()) : std::string();
}

} // namespace

namespace {

TEntryInfo InfoOf(const struct stat& st)
{
    TEntryInfo info;
    // Inode numbers repeat across file systems, so only device and inode together identify an
    // entry.
    info.Id = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    // True only for lstat results, as stat describes the link's target.
    if (S_ISLNK(st.st_mode)) {
        info.Kind = TEntryInfo::TKind::Link;
    } else if (S_ISDIR(st.st_mode)) {
        info.Kind = TEntryInfo::TKind::Folder;
    } else if (S_ISREG(st.st_mode)) {
        info.Kind = TEntryInfo::TKind::File;
        info.Size = static_cast<std::uint64_t>(st.st_size);
        // Nanoseconds since the epoch: 2 s and 5 ns give 2000000005. The cast comes first so that
        // the product is computed in 64 bits.
        info.Modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        info.Changed = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
        // Drops the file type bits and keeps the permissions with setuid, setgid and sticky:
        // 0100644 becomes 0644.
        info.Permissions = static_cast<std::uint32_t>(st.st_mode & 07777);
    } else {
        info.Kind = TEntryInfo::TKind::Special;
        info.What = SpecialKind(st.st_mode);
    }
    return info;
}

} // namespace

// A link without a target gives error text when followed and a Link when not.
TEntryInfo Look(const std::string& path, bool follow)
{
    struct stat st {};
    if ((follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0) {
        TEntryInfo info;
        info.What = std::strerror(errno);
        return info;
    }
    return InfoOf(st);
}

TReadFile::~TReadFile()
{
    // Descriptor 0 is valid, so only a negative handle means that nothing is open.
    if (handle >= 0)
        ::close(static_cast<int>(handle));
}

TResult<void> TReadFile::Open(const std::string& path)
{
    // O_NOFOLLOW refuses a link as the last name, O_NONBLOCK keeps a FIFO without a writer from
    // blocking the call, and O_CLOEXEC keeps the descriptor out of programs started later.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Failed(std::strerror(errno));
    handle = fd;
    return {};
}

// Describes the file that was opened, even if its path names another one by now.
TEntryInfo TReadFile::Look() const
{
    struct stat st {};
    if (handle < 0 || ::fstat(static_cast<int>(handle), &st) != 0) {
        TEntryInfo info;
        // Without a handle fstat has not run and errno would be stale, hence EBADF.
        info.What = std::strerror(handle < 0 ? EBADF : errno);
        return info;
    }
    return InfoOf(st);
}

// May deliver fewer bytes than asked for; 0 means the end of the file. A call broken off by a
// signal is repeated.
TResult<std::size_t> TReadFile::Read(void* buffer, std::size_t count)
{
    for (;;) {
        const ssize_t n = ::read(static_cast<int>(handle), buffer, count);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR)
            return Failed(std::strerror(errno));
    }
}

TResult<std::vector<std::string>> ListNames(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return Failed(std::strerror(errno));
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // A caller descending into the names would otherwise loop or climb out of the folder.
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

TLinkTarget FollowLink(const std::string& path)
{
    TLinkTarget target;
    target.Text.assign(PATH_MAX, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.Text.data(), target.Text.size());
    // readlink adds no terminator and returns -1 for a path that is no link, which leaves Text
    // empty.
    target.Text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    int error = 0;
    target.Real = RealPathOrError(path, error);
    if (target.Real.empty()) {
        target.Failure = error == ELOOP    ? TLinkTarget::TFailure::Loop
                         : error == ENOENT ? TLinkTarget::TFailure::Missing
                                           : TLinkTarget::TFailure::Unreadable;
        target.Problem = std::strerror(error);
    }
    return target;
}

TResult<std::string> RealPath(const std::string& path)
{
    int error = 0;
    std::string real = RealPathOrError(path, error);
    if (real.empty())
        return Failed(std::strerror(error));
    return real;
}

// For root "/a/b", "/a/b/c" is inside but "/a/bc" is not, because a slash must follow the root.
// The comparison is textual, so both paths must be resolved beforehand.
bool Inside(const std::string& real, const std::string& root)
{
    return real == root || (real.size() > root.size() && real.compare(0, root.size(), root) == 0 &&
                            (root == "/" || real[root.size()] == '/'));
}

TResult<void> CanRead(const std::string& path)
{
    // Trying to open lets the system itself decide; unlike TReadFile::Open, this follows links.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return Failed(std::strerror(errno));
    ::close(fd);
    return {};
}

std::string Join(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

// "/a/b" gives "/a", "/a" gives "/", and a bare name gives an empty string.
std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return std::string();
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace platform::folders

} // namespace velmo
