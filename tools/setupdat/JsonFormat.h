#pragma once
// JSON laid out for reading and for diffs in version control: one field per line, but arrays of
// plain values, and small objects of plain values, on one line.

#include "ProjectJson.h"

#include <string>

namespace velmo {

std::string FormatJson(const TJson& json);

} // namespace velmo
