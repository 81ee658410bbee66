#pragma once
// What a disc starts on each Windows a maker targets today, for projects that tell the newer
// versions apart (an operating-system code from 7 on): for each installation button and language,
// the program each running system starts, as a compact line; and warnings where a newer Windows
// falls back to a column written for an old one, or where a program whose path names one processor
// starts on a system of another.

#include "disc/DiscCheck.h"

#include <functional>
#include <string>

namespace velmo {

// Adds the lines to report.systems and the warnings to its problems; nothing for a project of the
// seven columns of old. `exists` tells whether a file is on the disc (a path from its root).
void AddSystemMatrix(const TProjectSettings& project, TDiscReport& report,
                     const std::function<bool(const std::string& discPath)>& exists);

} // namespace velmo
