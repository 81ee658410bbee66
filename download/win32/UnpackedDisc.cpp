/*
 * Pairs each unpacked disc's folder with a lock file beside it, whose open handle tells other runs
 * that the folder is in use. Make and Adopt both take that lock and hand it to the object they
 * return, which holds it until Remove or its destruction. RemoveLeftDiscs takes the same lock
 * before it deletes a folder, so it cannot delete one that another run holds. TStartedPrograms
 * must exist before the first program is started, and WaitForAll has to answer true before Remove
 * takes the folder away.
 */
#include "download/win32/UnpackedDisc.h"

#include "download/Unpack.h"
#include "menu/Launch.h"
#include "platform/FileOps.h"
#include "platform/Folders.h"
#include "platform/win32/Utf8.h"

#include <tlhelp32.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace velmo {

namespace fileops = platform::fileops;
namespace folders = platform::folders;
using platform::win32::Utf8ToWide;
using platform::win32::WideToUtf8;

namespace {

const std::string Prefix = "VelmoSetup-";
constexpr std::size_t RandomLetters = 12;
// A folder without its lock this young may be one another start is making now.
constexpr std::uint64_t YoungTicks = 10ull * 60 * 10'000'000; // ten minutes in 100 ns

// The lock lies beside the folder, not in it, so it can stay held while the whole tree is being
// removed.
std::string LockOf(const std::string& folder)
{
    return folder + ".lock";
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

// Whether `name` is one these folders get: the prefix and the random letters.
bool DiscFolderName(const std::string& name)
{
    // The name must be 11 prefix characters and 12 letters, 23 in all; a shorter, longer or
    // upper-case name is not taken for one of these folders.
    return name.size() == Prefix.size() + RandomLetters && name.rfind(Prefix, 0) == 0 &&
           name.find_first_not_of("abcdefghijklmnopqrstuvwxyz234567", Prefix.size()) == std::string::npos;
}

// The lock opened as the program that holds it does: others may read it, nobody may take it.
HANDLE TakeLock(const std::string& folder, DWORD disposition)
{
    // Asking for write access while sharing only reading makes a second TakeLock fail as long as
    // the first handle is open. Windows closes the handle when its program ends, even a killed
    // one, so a stale lock frees itself.
    return CreateFileW(Utf8ToWide(LockOf(folder)).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Whether a program runs from a file in `folder`.
bool ProgramRunsFrom(const std::string& folder)
{
    // The closing backslash keeps a folder from matching a longer name that merely begins the same
    // way.
    const std::wstring prefix = Utf8ToWide(Lower(folder) + "\\");
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return true; // cannot tell: keep it
    bool runs = false;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !runs; more = Process32NextW(snapshot, &entry)) {
        const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
        if (!process)
            continue;
        std::vector<wchar_t> path(32768);
        // On the way in the size is the buffer's room, on the way out the path's length without
        // its closing zero.
        DWORD size = static_cast<DWORD>(path.size());
        if (QueryFullProcessImageNameW(process, 0, path.data(), &size)) {
            const std::string image = Lower(WideToUtf8(std::wstring(path.data(), size)));
            runs = Utf8ToWide(image).rfind(prefix, 0) == 0;
        }
        CloseHandle(process);
    }
    CloseHandle(snapshot);
    return runs;
}

bool Young(const std::string& folder)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // When the creation time cannot be read the folder counts as young, and so is kept.
    if (!GetFileAttributesExW(Utf8ToWide(folder).c_str(), GetFileExInfoStandard, &data))
        return true;
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    auto ticks = [](const FILETIME& time) {
        return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    return ticks(now) < ticks(data.ftCreationTime) + YoungTicks;
}

// Removes one left folder when nothing needs it.
void RemoveIfLeft(const std::string& folder, const std::string& runEntries)
{
    if (folders::Look(folder, false).Kind != folders::TEntryInfo::TKind::Folder)
        return;
    // This comes before the lock because a restart has ended the program that held it: a free lock
    // does not show that the folder is done with.
    if (Lower(runEntries).find(Lower(folder)) != std::string::npos)
        return; // a menu comes back on it at the next log-on
    HANDLE lock = TakeLock(folder, OPEN_EXISTING);
    if (lock == INVALID_HANDLE_VALUE) {
        if (GetLastError() != ERROR_FILE_NOT_FOUND || Young(folder))
            return; // held by a running program, or being made
        // CREATE_NEW lets only one of two starts that both found no lock file go on to remove the
        // folder.
        lock = TakeLock(folder, CREATE_NEW);
        if (lock == INVALID_HANDLE_VALUE)
            return;
    }
    const bool removed = !ProgramRunsFrom(folder) && RemoveTree(folder) == 0;
    // The handle was opened without sharing deletion, so it must be closed before the lock file
    // can be deleted. If part of the folder stays, so does the lock file, and a later start can
    // try again.
    CloseHandle(lock);
    if (removed)
        DeleteFileW(Utf8ToWide(LockOf(folder)).c_str());
}

} // namespace

TUnpackedDisc TUnpackedDisc::Make()
{
    int error = 0;
    std::string folder = fileops::MakePrivateFolder(fileops::TemporaryFolder(), Prefix, error);
    if (folder.empty())
        throw EDownloadError("no folder can be made in the temporary folder: " + std::string(std::strerror(error)));
    // Until this call the new folder has no lock; Young is what keeps another start from removing
    // it in between.
    const HANDLE lock = TakeLock(folder, CREATE_NEW);
    if (lock == INVALID_HANDLE_VALUE) {
        fileops::RemoveFolder(folder);
        throw EDownloadError("no folder can be made in the temporary folder");
    }
    return TUnpackedDisc(folder, lock);
}

std::optional<TUnpackedDisc> TUnpackedDisc::Adopt(const std::string& folder)
{
    const std::string temporary = fileops::TemporaryFolder();
    // Remove deletes the whole tree, so a folder named on the command line is accepted only
    // directly in the temporary folder and under a name of the right form.
    if (Lower(folders::FolderOf(folder)) != Lower(temporary) || !DiscFolderName(folders::NameOf(folder)) ||
        folders::Look(folder, false).Kind != folders::TEntryInfo::TKind::Folder)
        return std::nullopt;
    const HANDLE lock = TakeLock(folder, OPEN_ALWAYS);
    if (lock == INVALID_HANDLE_VALUE)
        return std::nullopt; // another program holds it
    return TUnpackedDisc(folder, lock);
}

TUnpackedDisc::TUnpackedDisc(TUnpackedDisc&& other) noexcept : folder(std::move(other.folder)), lock(other.lock)
{
    // The moved-from object gives up the handle, so that it is closed once.
    other.lock = INVALID_HANDLE_VALUE;
}

TUnpackedDisc::~TUnpackedDisc()
{
    if (lock != INVALID_HANDLE_VALUE)
        CloseHandle(lock);
}

void TUnpackedDisc::Remove()
{
    const bool removed = RemoveTree(folder) == 0;
    if (lock != INVALID_HANDLE_VALUE)
        CloseHandle(lock);
    lock = INVALID_HANDLE_VALUE;
    if (removed)
        DeleteFileW(Utf8ToWide(LockOf(folder)).c_str());
}

void RemoveLeftDiscs(platform::IPlatform& system)
{
    const std::string temporary = fileops::TemporaryFolder();
    const auto names = folders::ListNames(temporary);
    if (!names)
        return;
    const std::string runEntries = RunEntryCommandLines(system);
    for (const auto& name : *names)
        if (DiscFolderName(name))
            RemoveIfLeft(folders::Join(temporary, name), runEntries);
}

TStartedPrograms::TStartedPrograms() : job(CreateJobObjectW(nullptr, nullptr))
{
    // Whatever this program starts from now on, and what that starts, belongs to the job.
    following = job && AssignProcessToJobObject(job, GetCurrentProcess());
}

TStartedPrograms::~TStartedPrograms()
{
    if (job)
        CloseHandle(job);
}

bool TStartedPrograms::WaitForAll() const
{
    if (!following)
        return false;
    while (true) {
        JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info{};
        if (!QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &info, sizeof info, nullptr))
            return false;
        // This process is in the job itself: with one setup still running the count is 2, and 1
        // means that only this program is left.
        if (info.ActiveProcesses <= 1)
            return true;
        Sleep(500);
    }
}

} // namespace velmo
