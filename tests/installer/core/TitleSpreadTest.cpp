// How the title's letters spread over the title panel.
#include "installer/core/ArrangeTitle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace velmo {

namespace {

struct Spread {
    std::vector<int> Widths;
    std::vector<int> Lefts;
    int End; // where the last slot ends: the room the title takes
};

class TitleSpread : public testing::TestWithParam<Spread> {};

// Slot i reaches from the sum of the widths before it times (1 + E/S) to the next; a letter sits
// half of its own share E * w / S into its slot.
TEST_P(TitleSpread, LettersStandInSlotsProportionalToTheirWidths)
{
    const Spread spread = GetParam();
    EXPECT_EQ(ArrangeTitle(spread.Widths, 462), spread.Lefts);
    const int sum = std::accumulate(spread.Widths.begin(), spread.Widths.end(), 0);
    const int extra = std::min(5 * (sum / 3), 462) - sum;
    EXPECT_EQ(sum + extra, spread.End);
}

INSTANTIATE_TEST_SUITE_P(
    Sums, TitleSpread,
    testing::Values(
        // 240: E = 160, every 24-pixel letter gets a 40-pixel slot and sits 8 pixels into it.
        Spread{{24, 24, 24, 24, 24, 24, 24, 24, 24, 24}, {8, 48, 88, 128, 168, 208, 248, 288, 328, 368}, 400},
        // 300: capped by the panel, E = 162: each 100-pixel letter gets a 154-pixel slot.
        Spread{{100, 100, 100}, {27, 181, 335}, 462},
        // 600: E = -138, the letters are pulled together and overlap; 85.5 and 316.5 go to the even side.
        Spread{{60, 60, 60, 60, 60, 60, 60, 60, 60, 60}, {-7, 39, 86, 132, 178, 224, 270, 316, 363, 409}, 462},
        // Uneven widths: shares follow the widths.
        Spread{{40, 10, 70, 120}, {13, 70, 107, 240}, 400}));

} // namespace

} // namespace velmo
