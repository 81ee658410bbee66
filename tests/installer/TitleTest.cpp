// The title's letters spread over the title panel.
#include "InstallerFixture.h"

#include "installer/core/uArrangeTitle.h"
#include "gui/uQtFont.h"

#include <QFontMetrics>
#include <QLabel>

#include <numeric>

namespace {

struct Spread {
    std::vector<int> widths;
    std::vector<int> lefts;
    int end; // where the last slot ends: the room the title takes
};

class TitleSpread : public testing::TestWithParam<Spread> {};

// Slot i reaches from the sum of the widths before it times (1 + E/S) to the next; a letter sits
// half of its own share E * w / S into its slot.
TEST_P(TitleSpread, LettersStandInSlotsProportionalToTheirWidths)
{
    const Spread spread = GetParam();
    EXPECT_EQ(ArrangeTitle(spread.widths, 462), spread.lefts);
    const int sum = std::accumulate(spread.widths.begin(), spread.widths.end(), 0);
    const int extra = std::min(5 * (sum / 3), 462) - sum;
    EXPECT_EQ(sum + extra, spread.end);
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

TEST_F(InstallerFixture, TitleLettersAreLabelsSpreadOverTheTitlePanel)
{
    Project().Title = "Ab&W i";
    Project().TitleFont->Name = "Liberation Sans";
    Project().TitleFont->Size = 26;
    Project().TitleFont->Bold = true;
    Project().TitleFont->Color = 0x00FFFF; // yellow in blue-green-red order
    Show();
    auto* title = Find(QStringLiteral("pnTitle"));
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->isVisible());
    const QFontMetrics metrics(ToQFont(*Project().TitleFont));
    const QString text = QStringLiteral("Ab&W i");
    std::vector<int> widths;
    for (QChar c : text)
        widths.push_back(metrics.horizontalAdvance(c));
    const std::vector<int> lefts = ArrangeTitle(widths, 462);
    for (int i = 0; i < text.size(); ++i) {
        auto* letter = Find<QLabel>(QStringLiteral("lblLetter%1").arg(i));
        ASSERT_TRUE(letter);
        EXPECT_EQ(letter->parentWidget(), title);
        EXPECT_EQ(letter->text(), QString(text[i])); // "&" stays an ordinary character
        EXPECT_EQ(letter->x(), lefts[static_cast<std::size_t>(i)]);
        EXPECT_EQ(letter->y(), (51 - metrics.height()) / 2);
        EXPECT_EQ(letter->width(), widths[static_cast<std::size_t>(i)] + 5);
        EXPECT_EQ(letter->palette().color(QPalette::WindowText), QColor(255, 255, 0));
        EXPECT_FALSE(letter->autoFillBackground());
    }
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lblLetter6")), nullptr);
}

TEST_F(InstallerFixture, AnEmptyTitleShowsTheEmptyRedPanel)
{
    Project().Title.clear();
    Show();
    auto* title = Find(QStringLiteral("pnTitle"));
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->isVisible());
    EXPECT_TRUE(title->findChildren<QLabel*>().isEmpty());
    EXPECT_EQ(title->palette().color(QPalette::Window), QColor(255, 0, 0));
}

TEST_F(InstallerFixture, ALaterShowingReplacesTheLetters)
{
    Project().Title = "Long title";
    Show();
    window->hide();
    Project().Title = "Two";
    Show();
    EXPECT_EQ(Find(QStringLiteral("pnTitle"))->findChildren<QLabel*>().size(), 3);
}

} // namespace
