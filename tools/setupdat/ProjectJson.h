#pragma once
// The project settings as JSON, both ways. Texts are UTF-8 in the JSON and 8-bit in the project,
// converted by the code page of their language entry (see CodePages.h).

#include "project/Errors.h"
#include "project/Globals.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace velmo {

using TJson = nlohmann::ordered_json;

// What one project may hold: far beyond any disc menu (the demo disc's file holds 8.5 KB), and
// small enough that a few bytes of JSON cannot ask for gigabytes of memory or disk.
constexpr long long MaxTableCells = 1 << 20; // the cells of all the buttons' tables together
constexpr std::size_t MaxSetupFileBytes = 16u << 20;

// The whole of `project`.
TJson ProjectToJson(const TProjectSettings& project);

// The project the JSON holds; fails with EJsonError naming the field's path
// ("/buttons/2/languages/0/title") when a field is missing, has a wrong type or is out of range.
// "fileVersion" may be left out: it tells the version of the file a dump was made from, and a
// built file is always version "7".
TProjectSettings ProjectFromJson(const TJson& json);

class EJsonError : public EVelmoError {
public:
    EJsonError(const std::string& path, const std::string& problem)
        : EVelmoError((path.empty() ? std::string("/") : path) + ": " + problem)
    {}
};

} // namespace velmo
