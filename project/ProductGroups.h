#pragma once
// The product groups a project can belong to.

#include "project/CodeList.h"

#include <cstdint>
#include <string>

namespace velmo {

struct TProductGroupListTag;
using TProductGroupList = TCodeList<TProductGroupListTag>;

// "Action" (0), "Communicate", "Imagery", "Vision", "Input" (4); "Unknown" otherwise.
std::string ProductGroupName(std::uint8_t code);

} // namespace velmo
