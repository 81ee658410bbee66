// The language box: its rows, the initial row and a change of row.
#include "InstallerFixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>

namespace velmo {

namespace {

class LanguageBox : public InstallerFixture {
protected:
    QComboBox* Box() { return Find<QComboBox>(QStringLiteral("cmbLanguages")); }
    // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so the
    // signal is emitted by hand after the row is set.
    void Choose(int row)
    {
        Box()->setCurrentIndex(row);
        emit Box()->activated(row);
    }
};

TEST_F(LanguageBox, SixRowsBeforeVersion7AndSevenFromIt)
{
    // Version "10" gets six rows like "6", which fits a comparison as text, where "10" sorts
    // before "7".
    for (const auto& [version, rows] : {std::pair{"6", 6}, std::pair{"7", 7}, std::pair{"10", 6}, std::pair{"8", 7}}) {
        project.FileVersion = version;
        Show();
        ASSERT_EQ(Box()->count(), rows) << "version " << version;
        EXPECT_EQ(Box()->itemText(0), QStringLiteral("English"));
        EXPECT_EQ(Box()->itemText(2), QStringLiteral("Fran\u00E7ais"));
        EXPECT_EQ(Box()->itemText(5), QStringLiteral("Nederlands"));
        if (rows == 7) {
            EXPECT_EQ(Box()->itemText(6), QStringLiteral("Polski"));
        }
        // Hiding the window lets the next round's Show() fill the box anew for the next version.
        window->hide();
    }
}

TEST_F(LanguageBox, RowsOfTheOpenBoxAreThirteenPixelsHigh)
{
    Show();
    // The rows are measured in the open list, since the closed box does not lay them out on
    // screen.
    Box()->showPopup();
    QAbstractItemView* view = Box()->view();
    for (int row = 0; row < Box()->count(); ++row)
        EXPECT_EQ(view->visualRect(Box()->model()->index(row, 0)).height(), 13) << "row " << row;
    Box()->hidePopup();
}

TEST_F(LanguageBox, StartsOnTheUsersDefaultLanguage)
{
    // Row 1 is the second language, as rows count from 0 and language codes from 1.
    fakePlatform.LangId = 0x0407; // German
    Show();
    EXPECT_EQ(Box()->currentIndex(), 1);
}

TEST_F(LanguageBox, ADefaultLanguageBeyondTheRowsStartsOnTheFirst)
{
    fakePlatform.LangId = 0x0406; // Danish: a button language, but not offered in the box
    Show();
    EXPECT_EQ(Box()->currentIndex(), 0);
}

TEST_F(LanguageBox, ChangingTheRowShowsTheButtonsTextsInThatLanguage)
{
    AddButton("Title", true);
    AddButton("Other", true);
    Show();
    // Row 2 stands for language 3, hence the captions ending in 3 and the current language 3
    // below.
    Choose(2);
    EXPECT_EQ(Find<QLabel>(QStringLiteral("CaptionLabel0"))->text(), QStringLiteral("Title 3"));
    EXPECT_EQ(Find<QLabel>(QStringLiteral("CaptionLabel1"))->text(), QStringLiteral("Other 3"));
    EXPECT_EQ(window->Menu().CurrentLanguage(), 3);
}

} // namespace

} // namespace velmo
