#pragma once
// The disc check's report as JSON, for `setupdat check --json`.

#include "ProjectJson.h"
#include "disc/DiscCheck.h"

namespace velmo {

TJson ReportJson(const TDiscReport& report);

} // namespace velmo
