#pragma once
// Reading a file the walk of a disc folder found, for what is made of the folder (its image, the
// download program): through a handle checked to be the walked file when it is opened and once it
// has been read to its end, so that a file swapped for a link or another file since the walk, or
// rewritten while it is read, fails what is made instead of putting other bytes into it.

#include "disc/DiscTree.h"

#include <functional>
#include <string>
#include <vector>

namespace velmo {

// Hands the bytes of `entry` to `take` piece by piece, read through `buffer`. Fails with
// EPublishError: "The <made> could not be made: <discPath> changed while the <made> was written;
// ...", or "... cannot be read: ...", or "... is no longer the file the check found ...".
void ReadWalkedFile(const TDiscEntry& entry, const std::string& discPath, const std::string& made,
                    std::vector<unsigned char>& buffer,
                    const std::function<void(const unsigned char* bytes, std::size_t count)>& take);

// Throws, as ReadWalkedFile does, for the first file of `tree` that is no longer what the walk
// found, since what was made from it would not be what the check saw.
void CheckNothingChanged(const TDiscTree& tree, const std::string& made);

} // namespace velmo
