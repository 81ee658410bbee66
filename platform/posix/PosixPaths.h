#pragma once
// Disc paths on POSIX: the folder holding the program stands for the drive, paths below it are
// written with backslashes, and names match without regard to letter case, as on the Windows disc.

#include <string>

namespace velmo {

namespace platform::posix {

// The entry of `folder` whose name equals `name` ignoring ASCII letter case; an exact match wins,
// else the first in byte order. Empty when there is none.
std::string FindNameIgnoringCase(const std::string& folder, const std::string& name);

// Turns `path` into the file it names on this system. A path that starts with `drive` (the
// program's folder) has its backslashes made slashes and each name below `drive` matched
// ignoring letter case; ".." stops at `drive`, as it stops at a drive's root. Names that match
// nothing stay as written. Any other path has only its backslashes made slashes.
std::string ResolveDiscPath(const std::string& drive, const std::string& path);

} // namespace platform::posix

} // namespace velmo
