/*
 * Does the file work of the program on Windows: checking paths, creating, writing, flushing,
 * renaming, linking and removing. Paths arrive as UTF-8 and are widened for each system call,
 * while open files are passed around as C runtime descriptors. Operations report 0 or an errno
 * value, and the path checks report a text that is empty when nothing is wrong. A new file goes
 * from CreateNew or CreateOrTruncate through WriteAll to FlushAndClose, which ends the descriptor.
 * Some steps ask TakeFault first and treat a nonzero answer as their own failure.
 */
#include "platform/FileOps.h"

#include "platform/win32/Win32Utf8.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform::fileops {

using win32::ErrnoOf;
using win32::Utf8ToWide;

// Returns why the path can't serve as a source, or an empty text if it can. The size is set only
// for a regular disk file; otherwise the caller's value stays.
std::string SourceProblem(const std::string& path, std::uint64_t& size)
{
    // Opened without reading, links followed; folders open only with backup semantics.
    const HANDLE file = CreateFileW(Utf8ToWide(path).c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? "no such file"
                                                                              : std::strerror(ErrnoOf(error));
    }
    std::string problem;
    BY_HANDLE_FILE_INFORMATION info{};
    // The kind of handle is settled first, since attributes and size are asked for only on disk
    // files.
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
    // Closed only after the switch, where GetLastError is still needed for the problem text.
    CloseHandle(file);
    return problem;
}

std::string WriteTarget(const std::string& path, std::string& problem)
{
    const DWORD attributes = GetFileAttributesW(Utf8ToWide(path).c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, the folder bit included, so it must be ruled out
    // first. A path that doesn't exist yet is thereby accepted as a target.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        problem = "it is a folder";
        return {};
    }
    return path;
}

// A path whose attributes can't be read, such as a missing one, counts as no problem.
std::string EntryProblem(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(Utf8ToWide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return {};
    // Tested before the folder bit because a link to a folder carries both and should be reported
    // as a link.
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return "it is a symbolic link";
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return "it is a folder";
    return {};
}

// CREATE_NEW makes the existence check and the creation one step: an existing file is left alone
// and the error is EEXIST.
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
    // On success the descriptor owns the handle, so closing the descriptor closes both and
    // CloseHandle must not be called as well.
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
        // Saved before the cleanup calls can change errno. The handle still belongs to this
        // function here, and the empty file just created is removed with it.
        error = errno;
        CloseHandle(file);
        DeleteFileW(Utf8ToWide(path).c_str());
        return -1;
    }
    error = 0;
    return fd;
}

int OpenForReading(const std::string& path, int& error)
{
    // Without _O_BINARY the runtime would turn CR LF into LF and take Ctrl-Z as the end of the
    // file. _O_NOINHERIT keeps child processes from holding it open.
    const int fd = ::_wopen(Utf8ToWide(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    error = fd < 0 ? errno : 0;
    return fd;
}

// Unlike CreateNew, this empties an existing file as soon as it opens, before anything is written.
int CreateOrTruncate(const std::string& path, int& error)
{
    const int fd = ::_wopen(Utf8ToWide(path).c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
                            _S_IREAD | _S_IWRITE);
    error = fd < 0 ? errno : 0;
    return fd;
}

// Repeats until all bytes are out, as one _write may take fewer than asked. A size of 0 writes
// nothing and succeeds.
int WriteAll(int fd, const void* data, std::size_t size)
{
    if (const int fault = TakeFault(TFaultyCall::Write))
        return fault;
    const auto* bytes = static_cast<const char*>(data);
    std::size_t written = 0;
    while (written < size) {
        // _write returns an int, so each piece is capped at 1 GiB: 2.5 GiB goes out as 1, 1 and
        // 0.5 if each call takes its full piece.
        const int n =
            ::_write(fd, bytes + written, static_cast<unsigned>(std::min<std::size_t>(size - written, 1 << 30)));
        // A result of 0 would loop forever without progress, so it becomes EIO; an interrupted
        // call is tried again.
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
    // The first error wins, and the descriptor is closed even when the flush failed, so the caller
    // must not use or close it again.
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

int Rename(const std::string& from, const std::string& to)
{
    if (const int fault = TakeFault(TFaultyCall::Rename))
        return fault;
    // Replaces an existing target file. Copying across volumes isn't allowed, so such a move
    // fails, with EIO from ErrnoOf's default.
    return MoveFileExW(Utf8ToWide(from).c_str(), Utf8ToWide(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : ErrnoOf(GetLastError());
}

int Remove(const std::string& path)
{
    return DeleteFileW(Utf8ToWide(path).c_str()) ? 0 : ErrnoOf(GetLastError());
}

// A failed link, real or injected, only leads on to the copy, so the error returned is the copy's.
// Neither way replaces an existing newPath: CreateHardLinkW refuses it, and TRUE makes CopyFileW
// do the same.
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

// Falls back to the path as given whenever it can't be resolved, so there is no error to check.
std::string FullPath(const std::string& path)
{
    const std::wstring given = win32::Utf8ToWide(path);
    // This length counts the terminating zero, the second call's doesn't: C:\a gives 5 here and 4
    // in written.
    const DWORD length = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
    if (path.empty() || length == 0)
        return path;
    std::wstring full(length, L'\0');
    const DWORD written = GetFullPathNameW(given.c_str(), length, full.data(), nullptr);
    // A result that no longer fits, for example after the current folder changed between the
    // calls, is not used.
    if (written == 0 || written >= length)
        return path;
    full.resize(written);
    return win32::WideToUtf8(full);
}

} // namespace platform::fileops
