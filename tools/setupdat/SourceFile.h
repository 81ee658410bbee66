#pragma once
// Loading a project from either of its forms: a setup data file or its
// JSON. Both fail with EProjectFileError.

#include "project/Globals.h"

#include <string>

namespace velmo {

TProjectSettings LoadJsonProject(const std::string& jsonPath);
// JSON when the file's first non-blank character is "{", a setup data file otherwise.
TProjectSettings LoadSourceProject(const std::string& path);

} // namespace velmo
