// The highlight's states: none, or one button; the lamp lit last is remembered.
#include "installer/core/Highlight.h"

#include <gtest/gtest.h>

namespace velmo {

namespace {

// One object runs through the whole test, so each call depends on the ones before it. The answers
// carry only what has to be redrawn, with -1 for no button.
TEST(Highlight, MovesFromButtonToButtonAndEnds)
{
    THighlight highlight;
    auto change = highlight.PartMove(0);
    EXPECT_EQ(change.Highlight, 0);
    EXPECT_EQ(change.Unhighlight, -1);
    EXPECT_TRUE(change.HandCursor);

    EXPECT_FALSE(highlight.PartMove(0).Any()) << "another part of the same button changes nothing";

    change = highlight.PartMove(2);
    EXPECT_EQ(change.Unhighlight, 0);
    EXPECT_EQ(change.Unlight, 0);
    EXPECT_EQ(change.Highlight, 2);

    change = highlight.End();
    EXPECT_EQ(change.Unhighlight, 2);
    EXPECT_EQ(change.Unlight, 2);
    EXPECT_TRUE(change.ArrowCursor);
    EXPECT_EQ(highlight.Highlighted(), -1);
    EXPECT_EQ(highlight.Lit(), 2) << "the lamp lit last is remembered";
    EXPECT_FALSE(highlight.End().Any()) << "nothing happens when nothing is highlighted";

    change = highlight.PartMove(1);
    EXPECT_EQ(change.Unlight, 2) << "the remembered lamp goes out again, harmlessly";
    // Reset forgets the lamp too, whereas End clears the highlight alone.
    highlight.Reset();
    EXPECT_EQ(highlight.Highlighted(), -1);
    EXPECT_EQ(highlight.Lit(), -1);
}

// The position comes from the button's own language list: language 9 is its second entry, so the
// word is at index 1, not 8. A language not listed gives no tooltip.
TEST(Highlight, TheTooltipIsTheActionWordAtTheLanguagesOwnPosition)
{
    TMenuButton button(btInstallation);
    button.AddLanguage(1, "Install", "", "", "");
    button.AddLanguage(9, "Installer", "", "", "");
    EXPECT_EQ(HighlightTooltip(button, 9), "Installer");
    EXPECT_FALSE(HighlightTooltip(button, 2));
    // Language 9 stays listed while its word is gone. The answer is then empty, where FaceOf
    // throws for a short list.
    button.ActionWords.pop_back();
    EXPECT_FALSE(HighlightTooltip(button, 9)) << "a list without the entry keeps the old tooltip";
}

} // namespace

} // namespace velmo
