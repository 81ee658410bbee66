#pragma once
// The disc check's report as JSON, for `setupdat check --json`.

#include "disc/uDiscCheck.h"
#include "uProjectJson.h"

TJson ReportJson(const TDiscReport& report);
