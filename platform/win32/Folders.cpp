/*
 * Examines files, folders and links on Windows, and takes path text apart and joins it. Most
 * questions start with OpenFollowing, which opens what a path finally leads to; LookAtHandle then
 * describes the open object and FinalPath names it. Look decides whether an entry is itself a
 * link, FollowLink and RealPath give the target, and Inside compares such resolved paths.
 * TReadFile keeps one file open so that description and contents come from the same handle.
 */
#include "platform/Folders.h"

#include "platform/win32/Utf8.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace velmo {

namespace platform::folders {
namespace {

using win32::ErrnoOf;
using win32::Utf8ToWide;
using win32::WideToUtf8;

// unique_ptr skips the deleter for null but not for INVALID_HANDLE_VALUE, which is why
// OpenFollowing turns the latter into null.
struct THandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using THandle = std::unique_ptr<void, THandleCloser>;

// Opened for its attributes only, links followed; folders open only with backup semantics.
THandle OpenFollowing(const std::string& path, DWORD& error)
{
    const HANDLE handle = CreateFileW(Utf8ToWide(path).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    error = handle == INVALID_HANDLE_VALUE ? GetLastError() : 0;
    return THandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

// Going through errno gives Windows errors the wording of the C runtime.
std::string Reason(DWORD error)
{
    return std::strerror(ErrnoOf(error));
}

// The path the file system gives the open file, in its plain form ("C:\disc", "\\server\share").
std::string FinalPath(HANDLE handle)
{
    std::wstring path(MAX_PATH, L'\0');
    DWORD n = GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED);
    // When the buffer is too small, the result is the size needed with the final null, otherwise
    // the length without it. A path of 300 characters first gives 301, then 300 on the second
    // call.
    if (n >= path.size()) {
        path.resize(n);
        n = GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED);
    }
    if (n == 0 || n >= path.size())
        return std::string();
    path.resize(n);
    // The UNC form is tested first because it also begins with "\\?\". Dropping its 8 characters
    // from "\\?\UNC\server\share" and putting two backslashes in front gives "\\server\share".
    if (path.rfind(L"\\\\?\\UNC\\", 0) == 0)
        path = L"\\\\" + path.substr(8);
    else if (path.rfind(L"\\\\?\\", 0) == 0)
        path = path.substr(4);
    return WideToUtf8(path);
}

// An ordinal comparison does not depend on the user's language, which suits file names.
bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    const std::wstring wa = Utf8ToWide(a);
    const std::wstring wb = Utf8ToWide(b);
    return CompareStringOrdinal(wa.data(), static_cast<int>(wa.size()), wb.data(), static_cast<int>(wb.size()), TRUE) ==
           CSTR_EQUAL;
}

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// The handle stays the caller's. When the details cannot be read, Kind keeps its initial value and
// What holds the reason.
TEntryInfo LookAtHandle(HANDLE handle)
{
    TEntryInfo info;
    switch (GetFileType(handle)) {
    case FILE_TYPE_DISK: break;
    case FILE_TYPE_CHAR:
        info.Kind = TEntryInfo::TKind::Special;
        info.What = "a device";
        return info;
    case FILE_TYPE_PIPE:
        info.Kind = TEntryInfo::TKind::Special;
        info.What = "a FIFO";
        return info;
    default:
        info.Kind = TEntryInfo::TKind::Special;
        info.What = "neither file nor folder";
        return info;
    }
    BY_HANDLE_FILE_INFORMATION data{};
    if (!GetFileInformationByHandle(handle, &data)) {
        info.What = Reason(GetLastError());
        return info;
    }
    // Volume and file index together identify the file itself, so two hard links to it get the
    // same Id.
    info.Id = {data.dwVolumeSerialNumber, (std::uint64_t{data.nFileIndexHigh} << 32) | data.nFileIndexLow};
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        info.Kind = TEntryInfo::TKind::Folder;
        return info;
    }
    info.Kind = TEntryInfo::TKind::File;
    info.Size = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    const std::uint64_t ticks =
        (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime;
    // 100-nanosecond ticks since 1601, made nanoseconds since 1970 as on POSIX.
    constexpr std::int64_t TicksFrom1601To1970 = 116444736000000000;
    // One second after the start of 1970 is 116444736010000000 ticks; the difference of 10000000
    // times 100 is 1000000000 nanoseconds.
    info.Modified = (static_cast<std::int64_t>(ticks) - TicksFrom1601To1970) * 100;
    return info;
}

// The folder entry itself, as its folder lists it (links not followed); false when there is none.
bool FindEntry(const std::string& path, WIN32_FIND_DATAW& data)
{
    const HANDLE find = FindFirstFileW(Utf8ToWide(path).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    FindClose(find);
    return true;
}

// Whether the entry is a symbolic link or junction: its reparse tag says so, or opening it leads
// somewhere other than its own folder (links that the file system shows as plain entries).
bool LeadsElsewhere(const std::string& path, HANDLE handle)
{
    // dwReserved0 holds the reparse tag only if the reparse attribute is set, so the attribute is
    // tested first. Entries with other tags go on to the comparison of paths below.
    WIN32_FIND_DATAW data{};
    if (FindEntry(path, data) && (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
        (data.dwReserved0 == IO_REPARSE_TAG_SYMLINK || data.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT ||
         data.dwReserved0 == 0))
        return true;
    DWORD error = 0;
    const THandle parent = OpenFollowing(FolderOf(path).empty() ? "." : FolderOf(path), error);
    if (!parent)
        return false;
    // The parent is resolved too, so a link higher up in the path does not count. If D:\link leads
    // to E:\data, then for D:\link\a.txt both sides are E:\data\a.txt and the answer is false;
    // only the last name decides.
    const std::string expected = Join(FinalPath(parent.get()), NameOf(path));
    return !SameIgnoringCase(FinalPath(handle), expected);
}

} // namespace

// With `follow` the target is described and the result is not Link. Without it the path is still
// opened through links first, and LeadsElsewhere then tells whether the entry was one. A link gets
// its Kind and no details of the target.
TEntryInfo Look(const std::string& path, bool follow)
{
    DWORD error = 0;
    const THandle handle = OpenFollowing(path, error);
    if (!handle) {
        TEntryInfo info;
        // A link whose target is missing or loops is still a link.
        if (!follow &&
            (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_CANT_RESOLVE_FILENAME)) {
            if (WIN32_FIND_DATAW data{}; FindEntry(path, data)) {
                info.Kind = TEntryInfo::TKind::Link;
                return info;
            }
        }
        info.What = Reason(error);
        return info;
    }
    if (!follow && LeadsElsewhere(path, handle.get())) {
        TEntryInfo info;
        info.Kind = TEntryInfo::TKind::Link;
        return info;
    }
    return LookAtHandle(handle.get());
}

// Names come in the order the file system gives them. An empty `folder` lists the current one,
// since Join then yields just "*".
TResult<std::vector<std::string>> ListNames(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAW data{};
    const HANDLE find = FindFirstFileExW(Utf8ToWide(Join(folder, "*")).c_str(), FindExInfoBasic, &data,
                                         FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // Nothing matched, not even "." or "..", as in the empty root of a drive: an empty list,
        // not a failure.
        if (error == ERROR_FILE_NOT_FOUND)
            return names;
        return Failed(Reason(error));
    }
    do {
        const std::wstring name = data.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(WideToUtf8(name));
    } while (FindNextFileW(find, &data));
    // FindNextFileW returns false both at the end and on an error, and only this code tells them
    // apart. It is taken before FindClose can change it, and on an error the names gathered so far
    // are dropped.
    const DWORD error = GetLastError();
    FindClose(find);
    if (error != ERROR_NO_MORE_FILES)
        return Failed(Reason(error));
    return names;
}

// Does not check that `path` is a link: a plain file or folder yields its own final path, which
// RealPath relies on.
TLinkTarget FollowLink(const std::string& path)
{
    TLinkTarget target;
    DWORD error = 0;
    const THandle handle = OpenFollowing(path, error);
    if (handle)
        target.Real = FinalPath(handle.get());
    // Also reached when the open succeeded but FinalPath found no name. `error` is then 0, so the
    // failure is Unreadable and the reason comes from GetLastError.
    if (target.Real.empty()) {
        target.Failure = error == ERROR_CANT_RESOLVE_FILENAME ? TLinkTarget::TFailure::Loop
                         : error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                             ? TLinkTarget::TFailure::Missing
                             : TLinkTarget::TFailure::Unreadable;
        target.Problem = Reason(error ? error : GetLastError());
        target.Text = "a target that cannot be found";
        return target;
    }
    target.Text = target.Real;
    return target;
}

TResult<std::string> RealPath(const std::string& path)
{
    TLinkTarget target = FollowLink(path);
    if (target.Real.empty())
        return Failed(target.Problem);
    return std::move(target.Real);
}

// Both paths must be resolved already, and `root` must not be empty, as its last character is
// read. Equal beginnings are not enough: with root "C:\disc", "C:\discs\a" fails because "s"
// follows, while "C:\disc\a" passes. A root such as "C:\" brings its own separator.
bool Inside(const std::string& real, const std::string& root)
{
    if (real.size() < root.size() || !SameIgnoringCase(real.substr(0, root.size()), root))
        return false;
    return real.size() == root.size() || IsSeparator(root.back()) || IsSeparator(real[root.size()]);
}

// Tries a real open, because access rights and the sharing modes of other programs both decide. A
// folder fails, as backup semantics are not asked for. The answer holds for that moment only.
TResult<void> CanRead(const std::string& path)
{
    const HANDLE file =
        CreateFileW(Utf8ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return Failed(Reason(GetLastError()));
    CloseHandle(file);
    return {};
}

// -1 stands for no open file; it is also the numeric value of INVALID_HANDLE_VALUE.
TReadFile::~TReadFile()
{
    if (handle != -1)
        CloseHandle(reinterpret_cast<HANDLE>(handle));
}

// Others may read it meanwhile, and rename or delete it, but not write to it: what is read is
// what the check found, or the open fails.
TResult<void> TReadFile::Open(const std::string& path)
{
    // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself instead of its target, so the attribute
    // check below can see and refuse it.
    const HANDLE file =
        CreateFileW(Utf8ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return Failed(Reason(GetLastError()));
    handle = reinterpret_cast<std::intptr_t>(file);
    BY_HANDLE_FILE_INFORMATION data{};
    if (GetFileInformationByHandle(file, &data) && (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        CloseHandle(file);
        // Without this the destructor would close the handle a second time.
        handle = -1;
        return Failed("it is a link");
    }
    return {};
}

// Asks the open handle and not the path, so a rename since Open does not change which file is
// described.
TEntryInfo TReadFile::Look() const
{
    if (handle == -1) {
        TEntryInfo info;
        info.What = Reason(ERROR_INVALID_HANDLE);
        return info;
    }
    return LookAtHandle(reinterpret_cast<HANDLE>(handle));
}

// Reads on from the current position and may return less than `count`; 0 for a nonzero count means
// the end of the file. ReadFile takes a 32-bit count, hence pieces of at most 1 GiB.
TResult<std::size_t> TReadFile::Read(void* buffer, std::size_t count)
{
    DWORD got = 0;
    const auto piece = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
    if (!ReadFile(reinterpret_cast<HANDLE>(handle), buffer, piece, &got, nullptr))
        return Failed(Reason(GetLastError()));
    return std::size_t{got};
}

// No second separator is added: "C:\" and "a" give "C:\a". An empty folder leaves the name
// relative.
std::string Join(const std::string& folder, const std::string& name)
{
    if (folder.empty() || IsSeparator(folder.back()))
        return folder + name;
    return folder + "\\" + name;
}

std::string FolderOf(const std::string& path)
{
    const auto separator = path.find_last_of("\\/");
    if (separator == std::string::npos)
        return std::string();
    // "C:\" keeps its backslash: without it, it names the drive's working folder.
    if (separator == 2 && path[1] == ':')
        return path.substr(0, 3);
    // "C:\a\b" gives "C:\a", and "\a" keeps its root as "\".
    return separator == 0 ? path.substr(0, 1) : path.substr(0, separator);
}

// A path that ends in a separator gives an empty name.
std::string NameOf(const std::string& path)
{
    const auto separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

} // namespace platform::folders

} // namespace velmo
