/*
 * File operations on Windows behind an interface of UTF-8 paths, C runtime descriptors and errno
 * values. CreateNew and CreateOrTruncate hand out descriptors that WriteAll fills and
 * FlushAndClose or CloseQuietly ends; ReadAt and SizeOf go back from a descriptor to the system
 * handle. Windows error codes pass through ErrnoOf, and 0 stands for success. Writing, flushing,
 * renaming, linking and copying also ask TakeFault, whose nonzero answer counts as a failure of
 * that step.
 */
#include "platform/FileOps.h"

#include "platform/win32/Utf8.h"

#include <windows.h>

#include <ntsecapi.h>
#include <sddl.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace velmo {

namespace platform::fileops {

using win32::ErrnoOf;
using win32::Utf8ToWide;

TResult<std::uint64_t> SourceSize(const std::string& path)
{
    // Opened without reading, links followed; folders open only with backup semantics.
    const HANDLE file = CreateFileW(Utf8ToWide(path).c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return Failed(error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? NoSuchFile
                                                                                     : std::strerror(ErrnoOf(error)));
    }
    std::string problem;
    std::uint64_t size = 0;
    BY_HANDLE_FILE_INFORMATION info{};
    // The kind is settled first, because size and attributes are asked for disk files alone. The
    // size comes in two halves: high 1 and low 5 make 4294967301.
    switch (GetFileType(file)) {
    case FILE_TYPE_CHAR: problem = "it is a device, not a file"; break;
    case FILE_TYPE_PIPE: problem = "it is a FIFO, not a file"; break;
    case FILE_TYPE_DISK:
        if (!GetFileInformationByHandle(file, &info))
            problem = std::strerror(ErrnoOf(GetLastError()));
        else if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            problem = "it is a folder, not a file";
        else
            size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
        break;
    default: problem = "it is not a regular file"; break;
    }
    // Closed after the switch, so that the error codes above are fetched before CloseHandle can
    // change them.
    CloseHandle(file);
    if (!problem.empty())
        return Failed(problem);
    return size;
}

// Refuses an existing folder and hands back other paths unchanged, including ones that do not
// exist yet. INVALID_FILE_ATTRIBUTES has all bits set, the folder bit too, so it must be ruled out
// before that bit is tested.
TResult<std::string> WriteTarget(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(Utf8ToWide(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return Failed("it is a folder");
    return path;
}

std::optional<std::string> EntryProblem(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(Utf8ToWide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return std::nullopt;
    // Tested before the folder bit: a link to a folder carries both, and must be reported as a
    // link.
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return "it is a symbolic link";
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return "it is a folder";
    return std::nullopt;
}

// CREATE_NEW makes the check and the creation one step, so an existing file is left untouched and
// the result is -1 with the reason in `error`.
int CreateNew(const std::string& path, int& error)
{
    // Shared for deleting: a console control handler that ends the program removes the file while
    // it is still open for writing (it goes when the handle closes).
    const HANDLE file =
        CreateFileW(Utf8ToWide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = ErrnoOf(GetLastError());
        return -1;
    }
    // From here on the descriptor owns the handle, and closing the descriptor closes both. If this
    // fails, the handle is still ours, and the empty file is removed so that a failed call leaves
    // nothing behind.
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
        // Saved first, since the cleanup calls may change errno.
        error = errno;
        CloseHandle(file);
        DeleteFileW(Utf8ToWide(path).c_str());
        return -1;
    }
    error = 0;
    return fd;
}

// Binary mode keeps line ends as they are and stops a Ctrl-Z byte from counting as the end of the
// file. Child processes do not inherit the descriptor.
int OpenForReading(const std::string& path, int& error)
{
    const int fd = ::_wopen(Utf8ToWide(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    error = fd < 0 ? errno : 0;
    return fd;
}

// Unlike CreateNew this accepts an existing file, whose contents are gone as soon as the open
// succeeds.
int CreateOrTruncate(const std::string& path, int& error)
{
    const int fd = ::_wopen(Utf8ToWide(path).c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
                            _S_IREAD | _S_IWRITE);
    error = fd < 0 ? errno : 0;
    return fd;
}

// Returns 0 once the whole buffer is written, otherwise an errno value, possibly with part of the
// data in the file. _write takes an unsigned count and returns an int, so pieces stop at 1 GiB: 3
// GiB take at least three calls. A write of 0 bytes becomes EIO, as repeating it could go on
// forever.
int WriteAll(int fd, const void* data, std::size_t size)
{
    if (const int fault = TakeFault(TFaultyCall::Write))
        return fault;
    const auto* bytes = static_cast<const char*>(data);
    std::size_t written = 0;
    while (written < size) {
        const int n =
            ::_write(fd, bytes + written, static_cast<unsigned>(std::min<std::size_t>(size - written, 1 << 30)));
        if (n > 0)
            written += static_cast<std::size_t>(n);
        else if (n == 0)
            return EIO;
        else if (errno != EINTR)
            return errno;
    }
    return 0;
}

// The descriptor is closed whatever the flush says and must not be used afterwards. The first
// error wins: a failed close is reported only when the flush succeeded.
int FlushAndClose(int fd)
{
    int error = ::_commit(fd) != 0 ? errno : TakeFault(TFaultyCall::Sync);
    if (::_close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

void CloseQuietly(int fd)
{
    ::_close(fd);
}

void CopyPermissions(const std::string&, int)
{}

// An existing target is replaced. Without MOVEFILE_COPY_ALLOWED a move to another volume fails
// instead of turning into a copy.
int Rename(const std::string& from, const std::string& to)
{
    if (const int fault = TakeFault(TFaultyCall::Rename))
        return fault;
    return MoveFileExW(Utf8ToWide(from).c_str(), Utf8ToWide(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : ErrnoOf(GetLastError());
}

int Remove(const std::string& path)
{
    return DeleteFileW(Utf8ToWide(path).c_str()) ? 0 : ErrnoOf(GetLastError());
}

// Neither way replaces an existing `newPath`. A failed link, for example on a volume without hard
// links, is not reported but leads to the copy. After a link both names share one content, so
// writing in place through one changes the other.
int LinkOrCopy(const std::string& existing, const std::string& newPath)
{
    const std::wstring from = Utf8ToWide(existing);
    const std::wstring to = Utf8ToWide(newPath);
    if (TakeFault(TFaultyCall::Link) == 0 && CreateHardLinkW(to.c_str(), from.c_str(), nullptr))
        return 0;
    if (const int fault = TakeFault(TFaultyCall::Copy))
        return fault;
    return CopyFileW(from.c_str(), to.c_str(), TRUE) ? 0 : ErrnoOf(GetLastError());
}

// MOVEFILE_WRITE_THROUGH already waits until the rename is on the disk.
void SyncFolderOf(const std::string&)
{}

std::string FullPath(const std::string& path)
{
    const std::wstring given = win32::Utf8ToWide(path);
    // With no buffer the call returns the length including the final null, the second call the
    // length without it: for "C:\a.txt" 9, then 8. If the working folder changes in between and
    // the result no longer fits, the path comes back as given.
    const DWORD length = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
    if (path.empty() || length == 0)
        return path;
    std::wstring full(length, L'\0');
    const DWORD written = GetFullPathNameW(given.c_str(), length, full.data(), nullptr);
    if (written == 0 || written >= length)
        return path;
    full.resize(written);
    return win32::WideToUtf8(full);
}

// Fills the whole buffer or fails: reaching the end of the file early is EIO. The position travels
// in OVERLAPPED, split in halves, and not in the descriptor's own position: offset 4294967301
// gives OffsetHigh 1 and Offset 5.
int ReadAt(int fd, std::uint64_t offset, void* data, std::size_t size)
{
    const auto file = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD n = 0;
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
        if (!ReadFile(file, bytes, piece, &n, &at))
            return GetLastError() == ERROR_HANDLE_EOF ? EIO : ErrnoOf(GetLastError());
        if (n == 0)
            return EIO;
        bytes += n;
        offset += n;
        size -= n;
    }
    return 0;
}

int SizeOf(int fd, std::uint64_t& size)
{
    LARGE_INTEGER length{};
    if (!GetFileSizeEx(reinterpret_cast<HANDLE>(::_get_osfhandle(fd)), &length))
        return ErrnoOf(GetLastError());
    size = static_cast<std::uint64_t>(length.QuadPart);
    return 0;
}

int MakeFolder(const std::string& path)
{
    // The access list comes down from the folder it is made in.
    return CreateDirectoryW(Utf8ToWide(path).c_str(), nullptr) ? 0 : ErrnoOf(GetLastError());
}

int RemoveFolder(const std::string& path)
{
    return RemoveDirectoryW(Utf8ToWide(path).c_str()) ? 0 : ErrnoOf(GetLastError());
}

namespace {

// "D:P(A;OICI;FA;;;<the user>)(A;OICI;FA;;;SY)": the user and the system, nothing inherited.
std::wstring PrivateAccessList()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    // This call is meant to fail; it only reports the size needed.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size ? size : 1);
    std::wstring list;
    wchar_t* sid = nullptr;
    // The SID that TokenUser returns points into `buffer`, which must therefore outlive the
    // conversion. The text form is a separate allocation, freed with LocalFree.
    if (GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
        ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &sid)) {
        list = L"D:P(A;OICI;FA;;;" + std::wstring(sid) + L")(A;OICI;FA;;;SY)";
        LocalFree(sid);
    }
    CloseHandle(token);
    return list;
}

} // namespace

// Returns the path of the new folder, or an empty string with the reason in `error`. The access
// list is part of the creation itself, so there is no moment when the folder exists with wider
// access.
std::string MakePrivateFolder(const std::string& parent, const std::string& prefix, int& error)
{
    const std::wstring list = PrivateAccessList();
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (list.empty() ||
        !ConvertStringSecurityDescriptorToSecurityDescriptorW(list.c_str(), SDDL_REVISION_1, &descriptor, nullptr)) {
        error = list.empty() ? EACCES : ErrnoOf(GetLastError());
        return {};
    }
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    std::string made;
    // Starts as EEXIST only to enter the loop. A name already taken leads to another try, up to
    // 100 in all; other errors end the loop.
    error = EEXIST;
    // A name nobody can guess; one that exists already is never taken over.
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        unsigned char random[12];
        // RtlGenRandom: advapi32's, which every program here loads already.
        if (!RtlGenRandom(random, sizeof random)) {
            error = EIO;
            break;
        }
        std::string path = parent;
        if (!path.empty() && path.back() != '\\')
            path += '\\';
        path += prefix;
        // Each of the 12 bytes gives one of 32 characters, 60 random bits together. Since 256 is a
        // multiple of 32, they are equally likely. Byte 37 gives index 5, an "f".
        for (const unsigned char byte : random)
            path += "abcdefghijklmnopqrstuvwxyz234567"[byte % 32];
        if (CreateDirectoryW(Utf8ToWide(path).c_str(), &attributes)) {
            made = path;
            error = 0;
        } else {
            error = ErrnoOf(GetLastError());
        }
    }
    // `attributes` points at the descriptor, so it is freed only after the last attempt.
    LocalFree(descriptor);
    return made;
}

std::string TemporaryFolder()
{
    wchar_t buffer[MAX_PATH + 2];
    const DWORD n = GetTempPathW(MAX_PATH + 2, buffer);
    // A result of 0 is a failure and one beyond the buffer is a needed size; both give an empty
    // folder.
    std::wstring folder(buffer, n > 0 && n <= MAX_PATH + 1 ? n : 0);
    // "C:\Temp\" becomes "C:\Temp", while the three characters of "C:\" stay, because "C:" means
    // the drive's current folder.
    while (folder.size() > 3 && folder.back() == L'\\')
        folder.pop_back();
    return win32::WideToUtf8(folder);
}

} // namespace platform::fileops

} // namespace velmo
