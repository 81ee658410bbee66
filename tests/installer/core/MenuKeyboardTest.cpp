// The menu from the keyboard: where Tab, Shift+Tab and the arrow keys take the focus, and which
// keys run a button, in one column and in two.
#include "installer/core/MenuKeyboard.h"

#include <gtest/gtest.h>

namespace velmo {

namespace {

constexpr int Box = LanguageBoxFocus;

struct TKeyCase {
    int Focus;
    TMenuKey Key;
    int To;       // where the focus goes
    bool Handled; // false: the key stays the language box's own
    bool Run;
};

void Check(int buttons, const std::vector<TKeyCase>& cases)
{
    const std::vector<TPoint> places = ButtonPlaces(buttons);
    for (const auto& c : cases) {
        const TKeyAnswer answer = MenuKey(places, c.Focus, c.Key);
        const std::string which = std::to_string(buttons) + " buttons, focus " + std::to_string(c.Focus) + ", key " +
                                  std::to_string(static_cast<int>(c.Key));
        EXPECT_EQ(answer.Handled, c.Handled) << which;
        if (c.Handled) {
            EXPECT_EQ(answer.Focus, c.To) << which;
        }
        EXPECT_EQ(answer.Run, c.Run) << which;
    }
}

TEST(MenuKeyboard, OneColumn)
{
    Check(4, {
                 {Box, TMenuKey::Tab, 0, true, false},
                 {Box, TMenuKey::BackTab, 3, true, false},
                 {Box, TMenuKey::Down, Box, false, false}, // the box's own: the next language
                 {Box, TMenuKey::Enter, Box, false, false},
                 {0, TMenuKey::Tab, 1, true, false},
                 {3, TMenuKey::Tab, Box, true, false},
                 {0, TMenuKey::BackTab, Box, true, false},
                 {2, TMenuKey::BackTab, 1, true, false},
                 {3, TMenuKey::Down, 0, true, false},
                 {0, TMenuKey::Up, 3, true, false},
                 {1, TMenuKey::Right, 2, true, false},
                 {1, TMenuKey::Left, 0, true, false},
                 {2, TMenuKey::Enter, 2, true, true},
                 {2, TMenuKey::Space, 2, true, true},
             });
}

TEST(MenuKeyboard, TwoColumns)
{
    // Nine buttons: five down the first column, four down the second.
    Check(9, {
                 {4, TMenuKey::Down, 5, true, false}, // down the first column, on to the second
                 {8, TMenuKey::Tab, Box, true, false},
                 {1, TMenuKey::Right, 6, true, false}, // across, at the same height
                 {6, TMenuKey::Left, 1, true, false},
                 {4, TMenuKey::Right, 8, true, false}, // the second column's nearest
                 {0, TMenuKey::Left, 5, true, false},
             });
}

TEST(MenuKeyboard, NoButtonsLeavesEveryKeyToTheBox)
{
    Check(0, {{Box, TMenuKey::Tab, Box, false, false}, {Box, TMenuKey::BackTab, Box, false, false}});
}

TEST(MenuKeyboard, TheFocusMarkLiesInsideTheFrame)
{
    const TPoint place = ButtonPlaces(1)[0];
    const TRect frame = PartsOf(place).Frame;
    const TRect mark = FocusMark(place);
    EXPECT_GT(mark.Left, frame.Left);
    EXPECT_LT(mark.Right(), frame.Right());
    EXPECT_GT(mark.Top, frame.Top);
    EXPECT_LT(mark.Bottom(), frame.Bottom());
}

} // namespace

} // namespace velmo
