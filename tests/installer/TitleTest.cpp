// The title's letters spread over the title panel.
#include "InstallerFixture.h"

#include "gui/QtFont.h"
#include "installer/core/ArrangeTitle.h"

#include <QFontMetrics>
#include <QLabel>

namespace velmo {

namespace {

TEST_F(InstallerFixture, TitleLettersAreLabelsSpreadOverTheTitlePanel)
{
    project.Title = "Ab&W i";
    project.TitleFont.Name = "Liberation Sans";
    project.TitleFont.Size = 26;
    project.TitleFont.Bold = true;
    project.TitleFont.Color = 0x00FFFF; // yellow in blue-green-red order
    Show();
    auto* title = Find(QStringLiteral("pnTitle"));
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->isVisible());
    const QFontMetrics metrics(ToQFont(project.TitleFont));
    const QString text = QStringLiteral("Ab&W i");
    std::vector<int> widths;
    // The space is measured too, as it gets a label of its own like the other characters.
    for (QChar c : text)
        widths.push_back(metrics.horizontalAdvance(c));
    // The expected positions come from ArrangeTitle itself, so this test proves that the labels
    // follow it, not that its arithmetic is right.
    const std::vector<int> lefts = ArrangeTitle(widths, 462);
    for (int i = 0; i < text.size(); ++i) {
        auto* letter = Find<QLabel>(QStringLiteral("lblLetter%1").arg(i));
        ASSERT_TRUE(letter);
        EXPECT_EQ(letter->parentWidget(), title);
        EXPECT_EQ(letter->text(), QString(text[i])); // "&" stays an ordinary character
        EXPECT_EQ(letter->x(), lefts[static_cast<std::size_t>(i)]);
        // Centres the letter vertically in 51 pixels: a font height of 31 would give (51 - 31) / 2
        // = 10.
        EXPECT_EQ(letter->y(), (51 - metrics.height()) / 2);
        // A label is 5 pixels wider than its letter's advance, so it can reach into the next one.
        EXPECT_EQ(letter->width(), widths[static_cast<std::size_t>(i)] + 5);
        EXPECT_EQ(letter->palette().color(QPalette::WindowText), QColor(255, 255, 0));
        // An opaque background would hide the panel and any neighbour the label overlaps.
        EXPECT_FALSE(letter->autoFillBackground());
    }
    // Six characters use the indices 0 to 5, so a label 6 would be one too many.
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lblLetter6")), nullptr);
}

TEST_F(InstallerFixture, AnEmptyTitleShowsTheEmptyRedPanel)
{
    project.Title.clear();
    Show();
    auto* title = Find(QStringLiteral("pnTitle"));
    ASSERT_TRUE(title);
    // An empty title removes only the letters; the panel itself stays on screen.
    EXPECT_TRUE(title->isVisible());
    EXPECT_TRUE(title->findChildren<QLabel*>().isEmpty());
    EXPECT_EQ(title->palette().color(QPalette::Window), QColor(255, 0, 0));
}

TEST_F(InstallerFixture, ALaterShowingReplacesTheLetters)
{
    project.Title = "Long title";
    Show();
    window->hide();
    project.Title = "Two";
    Show();
    // "Long title" leaves ten labels behind; if the second showing only added its own, there would
    // be 13.
    EXPECT_EQ(Find(QStringLiteral("pnTitle"))->findChildren<QLabel*>().size(), 3);
}

} // namespace

} // namespace velmo
