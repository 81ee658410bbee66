// Where the buttons stand, and the parts of one button.
#include "installer/core/MenuGeometry.h"
#include "installer/core/MenuLook.h"

#include <gtest/gtest.h>

namespace velmo {

namespace {

struct TPlaceCase {
    int Buttons;
    int Index;
    TPoint Place;
};

// Buttons start at 90 and stand 46 apart until a column would pass 353; then they share the 263
// pixels evenly. Seven buttons are 263 / 6 = 43.8 apart, so index 1 is at 134. With an odd count
// the first column takes the extra button: 15 gives eight and seven, and 263 / 7 = 37.6 puts index
// 1 at 128.
TEST(ButtonPlaces, OneColumnUpToSevenTwoFromEight)
{
    for (const auto& c : {TPlaceCase{1, 0, {245, 90}}, TPlaceCase{4, 3, {245, 228}}, TPlaceCase{6, 5, {245, 320}},
                          TPlaceCase{7, 1, {245, 134}}, TPlaceCase{7, 4, {245, 265}}, TPlaceCase{7, 6, {245, 353}},
                          TPlaceCase{8, 3, {176, 228}}, TPlaceCase{8, 4, {403, 90}}, TPlaceCase{9, 4, {176, 274}},
                          TPlaceCase{9, 5, {403, 90}}, TPlaceCase{14, 13, {403, 353}}, TPlaceCase{15, 1, {176, 128}},
                          TPlaceCase{15, 2, {176, 165}}, TPlaceCase{15, 7, {176, 353}}, TPlaceCase{15, 8, {403, 90}}}) {
        const auto places = ButtonPlaces(c.Buttons);
        ASSERT_EQ(static_cast<int>(places.size()), c.Buttons);
        EXPECT_EQ(places[static_cast<std::size_t>(c.Index)], c.Place) << c.Buttons << " buttons, #" << c.Index;
    }
    EXPECT_TRUE(ButtonPlaces(0).empty());
}

// The lamp's offsets are not shifted by the button's place, unlike the other parts. The bar starts
// at the disc's centre, 245 + 25 = 270, and the round end is centred on the bar's right edge: 433
// + 14 = 270 + 177.
TEST(ButtonParts, AButtonAt245And90)
{
    const TButtonParts parts = PartsOf({245, 90});
    EXPECT_EQ(parts.Frame, (TRect{241, 86, 230, 57}));
    EXPECT_EQ(parts.Disc, (TRect{245, 90, 50, 50}));
    EXPECT_EQ(parts.Lamp, (TRect{6, 6, 36, 36}));
    EXPECT_EQ(parts.Bar, (TRect{270, 105, 177, 28}));
    EXPECT_EQ(parts.BarEnd, (TRect{433, 105, 28, 28}));
    EXPECT_EQ(parts.CaptionPanel, (TRect{299, 105, 148, 28}));
}

TEST(MenuLook, AConvenienceProductIsGreen)
{
    const TMenuLook plain = LookOf(false);
    EXPECT_EQ(plain.Accent, Red);
    // These texts are C strings, so the characters are compared; EXPECT_EQ would compare the
    // pointers.
    EXPECT_STREQ(plain.LampOff, "imOff");
    EXPECT_STREQ(plain.MakerLine, "Velmo Computer Products");
    const TMenuLook green = LookOf(true);
    EXPECT_EQ(green.Accent, (TRgb{173, 211, 0}));
    EXPECT_STREQ(green.LampOn, "imOnGreen");
    EXPECT_STREQ(green.MakerLine, "Velmo Conv. Products");
}

} // namespace

} // namespace velmo
