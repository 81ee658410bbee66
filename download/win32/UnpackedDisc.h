#pragma once
// The folder a download program unpacks its disc into, in the user's temporary folder: made new
// and private to the user, marked in use by a lock file beside it that the program holds open
// while the menu or anything it started may need the folder, and removed after. A folder left by
// a program that was killed is removed at a later start, when nothing runs from it any more and
// no Run entry will start a menu on it.

#include "platform/Platform.h"

#include <windows.h>

#include <optional>
#include <string>

namespace velmo {

class TUnpackedDisc {
public:
    // A new, empty folder with its lock held; fails with EDownloadError.
    static TUnpackedDisc Make();
    // `folder`, unpacked by an earlier run that a restart ended, when it is one of these folders
    // and no other program holds it; nothing otherwise.
    static std::optional<TUnpackedDisc> Adopt(const std::string& folder);

    TUnpackedDisc(TUnpackedDisc&& other) noexcept;
    TUnpackedDisc& operator=(TUnpackedDisc&&) = delete;
    TUnpackedDisc(const TUnpackedDisc&) = delete;
    ~TUnpackedDisc(); // keeps the folder: only Remove removes it

    const std::string& Folder() const { return folder; }
    // Removes the folder and, when all of it is gone, its lock file.
    void Remove();

private:
    TUnpackedDisc(std::string folder, HANDLE lock) : folder(std::move(folder)), lock(lock) {}
    std::string folder;
    HANDLE lock = INVALID_HANDLE_VALUE;
};

// Removes every folder an earlier run left in the temporary folder that nothing needs any more:
// its lock free, no program running from it, no Run entry naming it.
void RemoveLeftDiscs(platform::IPlatform& system);

// The programs this one starts, and theirs, followed through a job object.
class TStartedPrograms {
public:
    TStartedPrograms();
    ~TStartedPrograms();
    TStartedPrograms(const TStartedPrograms&) = delete;
    TStartedPrograms& operator=(const TStartedPrograms&) = delete;
    // Waits until every program started since has ended; false when they cannot be followed.
    bool WaitForAll() const;

private:
    HANDLE job = nullptr;
    bool following = false;
};

} // namespace velmo
