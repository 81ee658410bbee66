// The texts a button shows in one language, and the height of its title.
#include "InstallerFixture.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>

#include <cmath>

namespace velmo {

namespace {

class Caption : public InstallerFixture {
protected:
    QLabel* Label(int button) { return Find<QLabel>(QStringLiteral("CaptionLabel") + QString::number(button)); }
    TMenuButtonView& View(int button) { return *window->Views().at(static_cast<std::size_t>(button)); }
    // Shows one button in a language, as a change of language does for every button.
    bool ShowLanguage(int button, std::uint8_t code)
    {
        // The face is made from the project's button, not from what the view shows now, so
        // languages can be changed in any order.
        const auto face =
            FaceOf(*project.Buttons.at(static_cast<std::size_t>(button)), code, project.FileVersion, QtTextMeasure());
        // Leaving before the view and the menu are touched keeps the old texts and the old current
        // language together.
        if (!face)
            return false;
        View(button).ShowFace(*face);
        // The menu has to learn the code as well, since the tooltip shown on highlighting is
        // chosen by it and not by the face.
        window->Menu().SetCurrentLanguage(code);
        return true;
    }
};

TEST_F(Caption, AShortTitleIsOneLineAndAWideOneTwo)
{
    AddButton("Install");
    AddButton("Install the driver software for every model of the series");
    Show();
    // Measured with the label's own font, so the expected heights hold even where another font
    // stands in for Arial.
    const QFontMetrics metrics(Label(0)->font());
    const int line = metrics.height();
    EXPECT_EQ(Label(0)->font().family(), QStringLiteral("Arial"));
    EXPECT_TRUE(Label(0)->font().bold());
    EXPECT_EQ(Label(0)->font().pointSize(), 8);
    EXPECT_EQ(Label(0)->palette().color(QPalette::WindowText), QColor(192, 192, 192));
    EXPECT_EQ(Label(0)->height(), line);
    // The title is centred in the 28 pixels of the caption panel: a line of 14 starts at 7.
    EXPECT_EQ(Label(0)->y(), (28 - line) / 2);
    // Two lines take 2.2 line heights, rounded, less 2. A line of 15 gives 33 - 2 = 31, which is
    // more than the panel's 28, so the label starts at (28 - 31) / 2 = -1.
    const int twoLines = static_cast<int>(std::nearbyint(line * 2.2)) - 2;
    EXPECT_GT(twoLines, line);
    EXPECT_EQ(Label(1)->height(), twoLines);
    EXPECT_EQ(Label(1)->y(), (28 - twoLines) / 2);
    EXPECT_TRUE(Label(1)->wordWrap());
}

TEST_F(Caption, PolishTextsUseTheBalticCharacterSet)
{
    TMenuButton& button = AddButton("x");
    // Positions are the language code less one, so 6 belongs to code 7. The first byte is U+0141
    // in Windows-1257 but U+00D9 in Windows-1252, so the wrong code page would show.
    button.TitleTranslations[6] = "\xD9\xF3\xE6"; // Windows-1257 bytes
    // The literal is split because a hex escape takes every hex digit that follows, and "be" would
    // be read as part of it.
    button.TitleTranslations[1] = "\xDC"
                                  "ber"; // Windows-1252 bytes
    project.FileVersion = "7";
    Show();
    ASSERT_TRUE(ShowLanguage(0, 7));
    EXPECT_EQ(Label(0)->text(), QStringLiteral("\u0141\u00F3\u0119"));
    // 186 is the Windows number of the Baltic character set.
    EXPECT_EQ(Label(0)->property("charset").toInt(), 186);
    ASSERT_TRUE(ShowLanguage(0, 2));
    EXPECT_EQ(Label(0)->text(), QStringLiteral("\u00DCber"));
    EXPECT_EQ(Label(0)->property("charset").toInt(), 1);
}

TEST_F(Caption, AnOldFileShowsTheFirstEntryBeyondItsSixLanguages)
{
    AddButton("Title", true);
    project.FileVersion = "6";
    Show();
    // A file of version 6 has positions 0 to 5, so position 8 falls back to position 0 for the
    // title and the action word, while the menu still keeps 9 as its language.
    ASSERT_TRUE(ShowLanguage(0, 9)); // position 8
    EXPECT_EQ(Label(0)->text(), QStringLiteral("Title 1"));
    EXPECT_EQ(View(0).Caption(), QStringLiteral("Act1"));
    EXPECT_EQ(window->Menu().CurrentLanguage(), 9);
    MoveOver(Label(0));
    EXPECT_EQ(Label(0)->toolTip(), QStringLiteral("Act9")); // the tooltip takes position 8 itself
    // Ends the highlight, so that its application-wide hand cursor does not outlast the test.
    MoveOver(Find(QStringLiteral("imBackGround")));
}

TEST_F(Caption, ALanguageTheButtonLacksChangesNothing)
{
    auto button = std::make_unique<TMenuButton>(btInstallation);
    // Built by hand because AddButton would give the button all twelve languages.
    button->AddLanguage(1, "Install", "Only English", "", "");
    project.Buttons.push_back(std::move(button));
    Show();
    EXPECT_FALSE(ShowLanguage(0, 2));
    EXPECT_EQ(Label(0)->text(), QStringLiteral("Only English"));
    EXPECT_EQ(window->Menu().CurrentLanguage(), 1);
}

TEST_F(Caption, AnEmptyHintKeepsTheTooltip)
{
    TMenuButton& button = AddButton("Title", true);
    // Position 1 is language 2: its title replaces the old one, but its empty hint must not wipe
    // out "Hint1".
    button.Hints[1].clear();
    Show();
    ASSERT_TRUE(ShowLanguage(0, 1));
    ASSERT_TRUE(ShowLanguage(0, 2));
    EXPECT_EQ(Label(0)->toolTip(), QStringLiteral("Hint1"));
    EXPECT_EQ(Label(0)->text(), QStringLiteral("Title 2"));
}

TEST_F(Caption, AnAmpersandIsAnOrdinaryCharacter)
{
    AddButton("Drivers & <b>tools</b>");
    Show();
    EXPECT_EQ(Label(0)->text(), QStringLiteral("Drivers & <b>tools</b>"));
    // As rich text the tags would be taken as markup and vanish from the title.
    EXPECT_EQ(Label(0)->textFormat(), Qt::PlainText);
}

} // namespace

} // namespace velmo
