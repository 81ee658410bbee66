// Where the window puts the parts of its menu buttons, in one or two columns.
#include "InstallerFixture.h"

#include "installer/qt/PictureBox.h"
#include "installer/qt/Shape.h"

#include <QFrame>
#include <QLabel>
#include <QRegularExpression>

namespace velmo {

namespace {

// One expected position: Buttons is how many the menu has, Index the zero-based button looked at,
// Left and Top the corner of its disc.
struct Place {
    int Buttons;
    int Index;
    int Left;
    int Top;
};

// Each Place runs as a test of its own, with a new project and window, so the button counts do not
// add up.
class ButtonPlaces : public InstallerFixture, public testing::WithParamInterface<Place> {};

TEST_P(ButtonPlaces, RoundPanelAndFrameStandAtTheColumnsPlace)
{
    const Place place = GetParam();
    AddButtons(place.Buttons);
    Show();
    const QString n = QString::number(place.Index);
    auto* disc = Find(QStringLiteral("RoundPanel") + n);
    auto* frame = Find(QStringLiteral("FramePicture") + n);
    ASSERT_TRUE(disc && frame);
    EXPECT_EQ(disc->pos(), QPoint(place.Left, place.Top));
    // The frame starts 4 pixels left of and above the disc: a disc at (245, 90) has its frame at
    // (241, 86).
    EXPECT_EQ(frame->pos(), QPoint(place.Left - 4, place.Top - 4));
}

// The cases with up to seven buttons use one column at 245, those from eight on two columns at 176
// and 403. An odd count puts the extra button on the left: of nine, index 4 is the fifth on the
// left and index 5 starts the right column. Columns of four or five step by 46, as in 90 + 3 * 46
// = 228. Seven rows share the 263 pixels from 90 to 353, about 43.8 each, rounded to 134, 222 and
// 265.
INSTANTIATE_TEST_SUITE_P(Columns, ButtonPlaces,
                         testing::Values(Place{1, 0, 245, 90}, Place{4, 0, 245, 90}, Place{4, 1, 245, 136},
                                         Place{4, 3, 245, 228}, Place{7, 1, 245, 134}, Place{7, 3, 245, 222},
                                         Place{7, 4, 245, 265}, Place{7, 6, 245, 353}, Place{8, 0, 176, 90},
                                         Place{8, 3, 176, 228}, Place{8, 4, 403, 90}, Place{8, 7, 403, 228},
                                         Place{9, 4, 176, 274}, Place{9, 5, 403, 90}, Place{9, 8, 403, 228},
                                         Place{14, 6, 176, 353}, Place{14, 7, 403, 90}, Place{14, 10, 403, 222},
                                         Place{14, 13, 403, 353}));

TEST_F(InstallerFixture, EveryPartOfAButtonAt245And90)
{
    AddButtons(1);
    Show();
    // The parts overlap on purpose of the layout: the bar starts at 270, under the disc, and ends
    // at 447, as the caption panel does (299 + 148). The bar's end starts at 433, 14 pixels before
    // that.
    EXPECT_EQ(Find(QStringLiteral("FramePicture0"))->geometry(), QRect(241, 86, 230, 57));
    EXPECT_EQ(Find(QStringLiteral("RoundPanel0"))->geometry(), QRect(245, 90, 50, 50));
    EXPECT_EQ(Find(QStringLiteral("Bar0"))->geometry(), QRect(270, 105, 177, 28));
    EXPECT_EQ(Find(QStringLiteral("BarEnd0"))->geometry(), QRect(433, 105, 28, 28));
    EXPECT_EQ(Find(QStringLiteral("CaptionPanel0"))->geometry(), QRect(299, 105, 148, 28));
    // The lamps are children of the disc, so their positions count from its corner and not from
    // the window's.
    EXPECT_EQ(Find(QStringLiteral("OnPicture0"))->geometry(), QRect(6, 6, 36, 36));
    EXPECT_EQ(Find(QStringLiteral("OffPicture0"))->geometry(), QRect(6, 6, 36, 36));
    EXPECT_EQ(Find(QStringLiteral("CaptionLabel0"))->x(), 0);
    EXPECT_EQ(Find(QStringLiteral("CaptionLabel0"))->width(), 148);
    // The disc is 49 pixels across: its corners and the pixel past it take no mouse.
    const QRegion mask = Find(QStringLiteral("RoundPanel0"))->mask();
    // The circle covers 0 to 48 in both directions, with its centre at 24. Row 49 still belongs to
    // the 50 pixel widget but not to the mask.
    EXPECT_TRUE(mask.contains(QPoint(24, 24)));
    EXPECT_TRUE(mask.contains(QPoint(24, 0)));
    EXPECT_FALSE(mask.contains(QPoint(1, 1)));
    EXPECT_FALSE(mask.contains(QPoint(24, 49)));
}

TEST_F(InstallerFixture, PanelsLieAboveShapesAndLaterButtonsAboveEarlierOnes)
{
    AddButtons(2);
    Show();
    // Qt keeps sibling widgets in children() from the lowest to the topmost, so a smaller index
    // means lying further below. The comparison works for direct children of pnMain only.
    const QObjectList order = Find(QStringLiteral("pnMain"))->children();
    auto at = [&](const char* name) { return order.indexOf(Find(QString::fromLatin1(name))); };
    EXPECT_EQ(at("imBackGround"), 0);
    EXPECT_LT(at("FramePicture1"), at("FramePicture0")); // the last button's frame lowest
    EXPECT_LT(at("FramePicture0"), at("Shape1"));
    EXPECT_LT(at("lblComputerProducts"), at("Bar0"));
    EXPECT_LT(at("Bar0"), at("BarEnd0"));
    EXPECT_LT(at("BarEnd0"), at("Bar1"));
    EXPECT_LT(at("BarEnd1"), at("pnVerticalLine"));
    EXPECT_LT(at("pnIcons"), at("CaptionPanel0"));
    EXPECT_LT(at("CaptionPanel0"), at("RoundPanel0"));
    EXPECT_LT(at("RoundPanel0"), at("CaptionPanel1"));
    // The unlit lamp covers the lit one.
    const QObjectList lamps = Find(QStringLiteral("RoundPanel0"))->children();
    EXPECT_LT(lamps.indexOf(Find(QStringLiteral("OnPicture0"))), lamps.indexOf(Find(QStringLiteral("OffPicture0"))));
}

TEST_F(InstallerFixture, NoButtonsLeavesTheMenuEmpty)
{
    Show();
    EXPECT_TRUE(window->Views().empty());
    // findChild answers null for a name that is absent, which is the wanted result here.
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("RoundPanel0")), nullptr);
}

TEST_F(InstallerFixture, EachShowingRebuildsTheButtons)
{
    AddButtons(3);
    Show();
    // Showing a visible window again does nothing, so it has to be hidden first for the second
    // Show to count as a showing.
    window->hide();
    project.Buttons.pop_back();
    Show();
    EXPECT_EQ(window->Views().size(), 2u);
    // Discs left over from the first showing would be counted too, giving five instead of two.
    EXPECT_EQ(window->findChildren<QFrame*>(QRegularExpression(QStringLiteral("^RoundPanel"))).size(), 2);
}

} // namespace

} // namespace velmo
