#pragma once
// Reading a project's JSON from outside: a size a disc menu can need, nesting no project has,
// and no key given twice in one object (the last would win unseen). Errors name the JSON path.

#include "uProjectJson.h"

#include <cstddef>
#include <string>

// The largest JSON source taken, and the deepest nesting (a project needs five levels).
constexpr std::size_t MaxJsonBytes = 16u << 20;
constexpr std::size_t MaxJsonDepth = 32;

// Parses JSON text; fails with EJsonError naming where the text goes wrong, or with
// TJson::exception for text that is not JSON at all.
TJson ParseProjectJson(const std::string& text);
