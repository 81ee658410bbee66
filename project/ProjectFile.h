#pragma once
// The setup data file: the project settings written as version "7", and read from any version
// "1" to "7", field by field behind its version gates.

#include "project/Globals.h"
#include "project/Streams.h"

#include <string>

namespace velmo {

void WriteProject(const TProjectSettings& project, TStream& stream);
// Replaces `project` by the one read; on an error the settings read so far keep their values.
void ReadProject(TStream& stream, TProjectSettings& project);

// The file name without its folder: the part after the last backslash or colon. The file keeps
// the VXD file name so.
std::string ExtractFileName(const std::string& path);

// Byte-wise comparison of version texts: true when `version` is not below `gate`.
bool VersionReaches(const std::string& version, const std::string& gate);

} // namespace velmo
