// What a button shows in a language, and the title's letters.
#include "FakeScreen.h"

#include "installer/core/ButtonFace.h"
#include "installer/core/TitleLetters.h"
#include "project/Errors.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>

namespace velmo {

namespace {

// Codes run upward from 1, so the entry of a language sits at index code - 1, and each text ends
// in its code. A test can thus read from the text which entry was taken: "Title 9" can only come
// from index 8.
std::unique_ptr<TMenuButton> TwelveLanguages(const std::string& title)
{
    auto button = std::make_unique<TMenuButton>(btInstallation);
    for (std::uint8_t code = 1; code <= 12; ++code)
        button->AddLanguage(code, "Act" + std::to_string(code), title + " " + std::to_string(code), "",
                            "Hint" + std::to_string(code));
    return button;
}

// Version "7" and "8" use the language's own entry, so language 9 gives index 8. With "6" only the
// first six languages do: 6 gives index 5, while 7 and 9 fall back to entry 0. Version "10" falls
// back as well, which fits a comparison as text, where "10" sorts before "7".
TEST(ButtonFace, TheEntryOfTheLanguageOrTheFirstBeyondSixInOldFiles)
{
    FakeScreen screen;
    const auto owned = TwelveLanguages("Title");
    const TMenuButton& button = *owned;
    struct TCase {
        const char* Version;
        std::uint8_t Language;
        int Entry;
    };
    for (const auto& c : {TCase{"7", 9, 8}, TCase{"6", 9, 0}, TCase{"6", 6, 5}, TCase{"6", 7, 0}, TCase{"10", 12, 0},
                          TCase{"8", 12, 11}}) {
        const auto face = FaceOf(button, c.Language, c.Version, screen.Measure());
        ASSERT_TRUE(face) << c.Version << "/" << int(c.Language);
        EXPECT_EQ(face->Entry, c.Entry) << c.Version << "/" << int(c.Language);
        EXPECT_EQ(face->Title, "Title " + std::to_string(c.Entry + 1));
        EXPECT_EQ(face->ActionWord, "Act" + std::to_string(c.Entry + 1));
        // The charset follows the language asked for, not the entry found: version "6" with
        // language 7 shows entry 0 but still has charset 186.
        EXPECT_EQ(face->Charset, c.Language == 7 ? 186 : 1);
    }
    TMenuButton english(btInstallation);
    english.AddLanguage(1, "Install", "Only English", "", "");
    // Falling back to entry 0 is for old versions. From "7" on, a language the button lacks gives
    // an empty result.
    EXPECT_FALSE(FaceOf(english, 2, "7", screen.Measure()));
}

TEST(ButtonFace, AWideTitleTakesRoomForTwoLines)
{
    FakeScreen screen; // bold characters are 9 pixels wide, lines 14 high
    TMenuButton button(btInstallation);
    button.AddLanguage(1, "Install", std::string(16, 'x'), "", ""); // 144 pixels: one line
    button.AddLanguage(2, "Install", std::string(17, 'x'), "", ""); // 153 pixels: two lines
    const auto one = FaceOf(button, 1, "7", screen.Measure());
    EXPECT_EQ(one->TitleHeight, 14);
    // One line is centred: (28 - 14) / 2 = 7 in a caption 28 pixels high.
    EXPECT_EQ(one->TitleTop, 7);
    const auto two = FaceOf(button, 2, "7", screen.Measure());
    EXPECT_EQ(two->TitleHeight, 29); // round(14 x 2.2) - 2
    EXPECT_EQ(two->TitleTop, 0);
    // A title exactly as wide as the caption fits on one line; one pixel more takes two.
    for (const auto& [width, height] : {std::pair{CaptionWidth, 14}, std::pair{CaptionWidth + 1, 29}}) {
        // This measure ignores the text, so the 16 letters no longer matter. The copy "width =
        // width" is needed because C++17 lets no lambda capture a structured binding directly.
        const TTextMeasure exact{[width = width](const TFont&, const std::string&) { return width; },
                                 [](const TFont&) { return 14; }};
        EXPECT_EQ(FaceOf(button, 1, "7", exact)->TitleHeight, height) << width;
    }
}

TEST(ButtonFace, AnEntryALackingListFailsWithTheListError)
{
    FakeScreen screen;
    auto owned = TwelveLanguages("Title");
    TMenuButton& button = *owned;
    // Language 5 is still listed at index 4, but Hints now ends at index 2. The lookup must throw
    // rather than read past the end.
    button.Hints.resize(3);
    EXPECT_THROW(FaceOf(button, 5, "7", screen.Measure()), EListError);
}

TEST(TitleLetters, SpreadOverThePanelAndCentredInHeight)
{
    FakeScreen screen; // 7 pixels a character in a regular face
    TFont font;
    const auto letters = LayoutTitle("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", font, screen.Measure()); // 30 x 7 = 210
    ASSERT_EQ(letters.size(), 30u);
    EXPECT_EQ(letters[0].Text, "A");
    EXPECT_EQ(letters[0].Top, (51 - 14) / 2);
    EXPECT_EQ(letters[0].Width, 7 + 5);
    // 210 pixels of letters take 5 x (210 div 3) = 350: each slot is 350 / 30 wide.
    EXPECT_EQ(letters[1].Left - letters[0].Left, 12);
    // The last letter starts near 29 x 11.67 + 2.33 = 340.67. Adding its 7 pixels and the half gap
    // behind it reaches 350, with one pixel allowed for rounding.
    EXPECT_NEAR(letters[29].Left + 7 + (350 - 210) / 30.0 / 2, 350, 1);
    EXPECT_TRUE(LayoutTitle("", font, screen.Measure()).empty());
}

} // namespace

} // namespace velmo
