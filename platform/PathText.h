#pragma once
// Path texts the layer derives from the program's own path, the same on every system.

#include <string>

namespace velmo {

namespace platform {

// The drive part of a Windows path: "D:" for "D:\Setup.exe", "\\server\share" for a network
// path; empty when the path has none.
std::string WindowsDriveOf(const std::string& path);

// The path with the extension of its last name replaced by ".DAT" (added when it has none):
// "D:\Setup.exe" gives "D:\Setup.DAT", "/disc/Setup" gives "/disc/Setup.DAT".
std::string WithDatExtension(const std::string& path);

} // namespace platform

} // namespace velmo
