/*
 * Looks up a product group's name by using its code as the table index.
 */
#include "project/ProductGroups.h"

#include <array>

namespace velmo {

std::string ProductGroupName(std::uint8_t code)
{
    static const std::array<const char*, 5> names = {"Action", "Communicate", "Imagery", "Vision", "Input"};
    return code < names.size() ? names[code] : "Unknown";
}

} // namespace velmo
