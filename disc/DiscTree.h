#pragma once
// What a disc folder puts on its disc: its own files and folders, found by walking it once.
// Anything the image could not hold as it is, or should not hold at all, is a finding and stays
// out of the tree: a symbolic link that leads out of the folder or nowhere, a link back into a
// folder on the way (a loop), a FIFO, device or socket, a file or folder that cannot be read, a
// temporary file an interrupted write left behind. Names that the image's Joliet tree (the one
// Windows reads) would cut or change, or two names it would make equal, are findings too; they
// stay in the tree. A file of 4 GiB or more is a warning: a disc image holds it, a FAT32 USB
// stick does not.

#include "disc/IsoNames.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velmo {

struct TDiscEntry {
    std::string Name;   // as the folder holds it
    std::string Source; // the file to read: a link inside the folder is followed
    bool Folder = false;
    std::uint64_t Size = 0;    // files: the size found
    std::int64_t Modified = 0; // files: the modification time found, in nanoseconds since 1970
    std::int64_t Changed = 0;  // files: the change time found (0 where the system has none)
    std::uint32_t Permissions = 0444;
    std::uint64_t Volume = 0; // files: the identity found, whatever path leads there
    std::uint64_t Index = 0;
    std::vector<TDiscEntry> Children;
};

struct TTreeFinding {
    std::string Path;     // from the disc's root, with backslashes ("\sub\shadow-link"), UTF-8
    std::string Problem;  // what is wrong, UTF-8
    bool LeftOut = true;  // false: the entry stays in the tree as it is
    bool Warning = false; // worth a look, but no reason to stop publishing (it stays in the tree)
};

struct TDiscTree {
    TDiscEntry Root;
    std::vector<TTreeFinding> Findings;
    std::size_t Files = 0;
};

// Walks `folder`. `keepGoing` is asked at every entry; when it answers false the walk fails with
// EPublishCancelled. Fails with EPublishError when the folder itself cannot be read.
TDiscTree WalkDiscFolder(const std::string& folder, const std::function<bool()>& keepGoing = {});

namespace platform::folders {
struct TEntryInfo;
}
// What stands at a walked file's place now, against what the walk found there: the same file,
// another one (or no file), or the same one with another size, modification or change time.
enum class TWalkedFileState { Same, Replaced, Changed };
TWalkedFileState CompareWithWalk(const platform::folders::TEntryInfo& now, const TDiscEntry& entry);

// The files of the tree that are no longer what the walk found (another file at the path, other
// size, modification or change time): they changed, shrank or vanished while the tree was used.
// Paths as in TTreeFinding.
std::vector<std::string> ChangedSince(const TDiscTree& tree);

} // namespace velmo
