#pragma once
// Reading a project's JSON from outside: a size a disc menu can need, nesting no project has,
// and no key given twice in one object (the last would win unseen), all refused as they are read,
// in time and memory that grow with the text's length only. Errors name the JSON path.

#include "ProjectJson.h"

#include <cstddef>
#include <string>

namespace velmo {

// The largest JSON source taken, the deepest nesting (a project needs five levels), and the most
// values in all (the largest table a project may have, 1,048,576 cells, with room for the rest).
constexpr std::size_t MaxJsonBytes = 16u << 20;
constexpr std::size_t MaxJsonDepth = 32;
constexpr std::size_t MaxJsonValues = 2u << 20;
// Every object of a project has a few fields of known names; none has more than this.
constexpr std::size_t MaxJsonFields = 64;

// Parses JSON text; fails with EJsonError naming where the text goes wrong, or with
// TJson::exception for text that is not JSON at all.
TJson ParseProjectJson(const std::string& text);

} // namespace velmo
