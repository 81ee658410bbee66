#pragma once
// The settings of a new project.

#include "project/Globals.h"

#include <functional>

namespace velmo {

// Sets every setting of `project` to its default.
void SetProjectDefaults(TProjectSettings& project);

// The local date's year, which a new project takes as its copyright year; replaceable by tests.
void SetYearSource(std::function<int()> source);
int CurrentYear();

} // namespace velmo
