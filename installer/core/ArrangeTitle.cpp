/*
 * Spreads or squeezes a row of letters, putting half of each letter's share before it and half
 * after.
 */
#include "installer/core/ArrangeTitle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace velmo {

std::vector<int> ArrangeTitle(const std::vector<int>& widths, int panelWidth)
{
    std::vector<int> lefts;
    std::int32_t sum = 0;
    for (int w : widths)
        sum += w;
    if (sum <= 0)
        return std::vector<int>(widths.size(), 0);
    const std::int32_t extra = std::min(5 * (sum / 3), panelWidth) - sum;
    double pen = 0;
    double spread = 0;
    for (int w : widths) {
        // Widths 30 and 60 on a panel of 200: extra is 150 - 90 = 60, the halves are 10 and 20,
        // the lefts 10 and 70.
        const double half = static_cast<double>(static_cast<std::int32_t>(w) * extra) / sum / 2;
        spread += half;
        // nearbyint rounds halves to the even neighbour.
        lefts.push_back(static_cast<int>(std::nearbyint(pen + spread)));
        spread += half;
        pen += w;
    }
    return lefts;
}

} // namespace velmo
