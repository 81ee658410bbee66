#pragma once
// How the title's letters spread over the title panel: each letter gets a slot of its own width
// plus a share of the extra room proportional to that width, and sits in the middle of its share.

#include <vector>

namespace velmo {

// The left edges of letters of the given natural widths on a panel of the given width. The title
// takes min(panelWidth, 5 * (sum div 3)) pixels; wider letters than that are pulled together.
std::vector<int> ArrangeTitle(const std::vector<int>& widths, int panelWidth);

} // namespace velmo
