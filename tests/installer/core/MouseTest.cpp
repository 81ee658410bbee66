// The mouse on the menu: what lies under the pointer, and when a press or a release runs a button.
#include "installer/core/MenuMouse.h"

#include <gtest/gtest.h>

namespace velmo {

namespace {

// Parts overlap, so the order of the checks decides. The disc and the bar's end are tested as
// circles: a corner of the 50-pixel disc lies about 35 pixels from its centre, beyond the radius
// of 25, and the hit falls through to the frame of the same button.
TEST(MenuMouse, HitTestFindsTheTopmostPart)
{
    const std::vector<TPoint> places = ButtonPlaces(2);
    const TButtonParts first = PartsOf(places[0]);
    const TButtonParts second = PartsOf(places[1]);
    // The letter's position counts from the title panel's corner. It covers 10 to 30 across, so
    // the point at 12 hits it and the one at 40 does not. A hit on a letter is the default
    // TMenuHit, which differs from the background.
    const std::vector<TTitleLetter> letters = {{"A", 10, 5, 20, 30}};
    auto centre = [](const TRect& r) { return TPoint{r.Left + r.Width / 2, r.Top + r.Height / 2}; };
    struct TCase {
        const char* Where;
        TPoint Point;
        TMenuHit Hit;
    } cases[] = {
        {"disc centre", centre(first.Disc), {0, TMenuPart::Disc}},
        {"disc's square corner, outside the disc", {first.Disc.Left, first.Disc.Top}, {0, TMenuPart::Frame}},
        {"second title", centre(second.CaptionPanel), {1, TMenuPart::Caption}},
        {"bar, between disc and title", {first.CaptionPanel.Left - 2, first.Bar.Top + 2}, {0, TMenuPart::Bar}},
        {"round end's middle", centre(first.BarEnd), {0, TMenuPart::Bar}},
        {"round end's corner", {first.BarEnd.Right() - 1, first.BarEnd.Top}, {0, TMenuPart::Frame}},
        {"a letter of the title", {layout::TitlePanel.Left + 12, layout::TitlePanel.Top + 6}, {}},
        {"the title panel beside it",
         {layout::TitlePanel.Left + 40, layout::TitlePanel.Top + 6},
         {-1, TMenuPart::Background}},
        {"the window's corner", {1, 1}, {-1, TMenuPart::Background}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuHitTest(places, letters, c.Point), c.Hit) << c.Where;
}

// The steps share one highlight and must stay in this order. A frame hit carries its button's
// number and still ends the highlight, while a title letter leaves it as it was.
TEST(MenuMouse, PointerOverHighlightsButtonsAndEndsOnFramesAndBackground)
{
    THighlight highlight;
    EXPECT_EQ(PointerOver(highlight, {2, TMenuPart::Bar}).Highlight, 2);
    EXPECT_FALSE(PointerOver(highlight, {2, TMenuPart::Disc}).Any()) << "still on the same button";
    EXPECT_FALSE(PointerOver(highlight, {}).Any()) << "a letter of the title changes nothing";
    EXPECT_EQ(PointerOver(highlight, {2, TMenuPart::Frame}).Unhighlight, 2);
    EXPECT_EQ(highlight.Highlighted(), -1);
    EXPECT_EQ(PointerOver(highlight, {1, TMenuPart::Caption}).Highlight, 1);
    EXPECT_EQ(PointerOver(highlight, {-1, TMenuPart::Background}).Unhighlight, 1);
}

// A press and, where it matters, the release that follows it.
TEST(MenuMouse, BarsRunOnPressDiscsAndTitlesOnTheReleaseOverThem)
{
    // A press on a disc or title runs nothing yet; it notes button 3, and the release runs it.
    // Both must be the left mouse button, on the same part of the same button, so disc to title
    // does not count. A bar runs at the press, with either mouse button, and its release then does
    // nothing.
    const TMenuHit disc{3, TMenuPart::Disc}, title{3, TMenuPart::Caption}, bar{3, TMenuPart::Bar};
    struct TCase {
        const char* What;
        TMenuHit PressAt;
        bool LeftPress;
        TMouseAnswer OnPress;
        TMenuHit ReleaseAt;
        bool LeftRelease;
        TMouseAnswer OnRelease;
    } cases[] = {
        {"left click on the disc", disc, true, {-1, 3, true}, disc, true, {3, -1, false}},
        {"left click on the title", title, true, {-1, 3, true}, title, true, {3, -1, false}},
        {"released off the disc", disc, true, {-1, 3, true}, {}, true, {}},
        {"pressed on the disc, released on the title", disc, true, {-1, 3, true}, title, true, {}},
        {"pressed on the disc, released on another disc", disc, true, {-1, 3, true}, {4, TMenuPart::Disc}, true, {}},
        {"right button on the disc", disc, false, {}, disc, false, {}},
        {"left press, right release", disc, true, {-1, 3, true}, disc, false, {}},
        {"left on the bar", bar, true, {3, -1, false}, bar, true, {}},
        {"right on the bar", bar, false, {3, -1, false}, bar, false, {}},
        {"the frame", {3, TMenuPart::Frame}, true, {}, {3, TMenuPart::Frame}, true, {}},
        {"the background", {-1, TMenuPart::Background}, true, {}, {-1, TMenuPart::Background}, true, {}},
    };
    for (const auto& c : cases) {
        // Each case gets a new object, because a press is remembered until its release and could
        // leak into the next case.
        TMenuMouse mouse;
        EXPECT_EQ(mouse.Press(c.PressAt, c.LeftPress), c.OnPress) << c.What;
        EXPECT_EQ(mouse.Release(c.ReleaseAt, c.LeftRelease), c.OnRelease) << c.What;
    }
    // A release runs only the press before it, once.
    TMenuMouse mouse;
    mouse.Press(disc, true);
    EXPECT_EQ(mouse.Release(disc, true).Run, 3);
    // The first release used up the press, so a second one without a new press runs nothing.
    EXPECT_EQ(mouse.Release(disc, true).Run, -1);
}

} // namespace

} // namespace velmo
