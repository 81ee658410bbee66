// The language dialog's decisions that both front ends draw: the radio grid, the language marked
// first, and the texts' code page.
#include "installer/core/LanguageDialog.h"

#include <gtest/gtest.h>

namespace velmo {

TEST(LanguageDialog, FillsOneColumnUpToFiveLanguagesThenTwoColumnByColumn)
{
    struct Case {
        int count, columns, perColumn;
    };
    for (const Case& c : {Case{1, 1, 1}, Case{5, 1, 5}, Case{6, 2, 3}, Case{7, 2, 4}, Case{12, 2, 6}}) {
        const TRadioGrid grid = LanguageRadioGrid(c.count);
        EXPECT_EQ(grid.columns, c.columns) << c.count;
        EXPECT_EQ(grid.perColumn, c.perColumn) << c.count;
        // The last language lies in the last column, on a row that exists.
        EXPECT_EQ(grid.Column(c.count - 1), c.columns - 1) << c.count;
        EXPECT_LT(grid.Row(c.count - 1), grid.perColumn) << c.count;
    }
}

TEST(LanguageDialog, MarksTheLanguageShownLastElseTheFirst)
{
    TLanguageList languages;
    languages.Add(1);
    languages.Add(3);
    languages.Add(PolishLanguage);
    EXPECT_EQ(InitialLanguageIndex(3, languages), 1);
    EXPECT_EQ(InitialLanguageIndex(PolishLanguage, languages), 2);
    EXPECT_EQ(InitialLanguageIndex(2, languages), 0);
}

TEST(LanguageDialog, TextsAreInTheLanguageShownLastPolishInBaltic)
{
    const TLanguageDialogTexts english = LanguageDialogTexts(1);
    EXPECT_EQ(english.caption, "Select");
    EXPECT_EQ(english.group, "Select Language");
    EXPECT_EQ(english.cancel, "Cancel");
    EXPECT_EQ(english.charset, DefaultCharset);
    const TLanguageDialogTexts polish = LanguageDialogTexts(PolishLanguage);
    EXPECT_EQ(polish.group, "Wybierz j\xE6zyk"); // "ę" in Windows-1257
    EXPECT_EQ(polish.cancel, "Anuluj");
    EXPECT_EQ(polish.charset, BalticCharset);
}

// A screen reader names the language box in the chosen language, as UTF-8; English where the
// language has no installer texts.
TEST(LanguageDialog, TheLanguageBoxIsNamedInTheChosenLanguage)
{
    const std::pair<std::uint8_t, std::string> cases[] = {
        {1, "Select Language"}, {2, "Sprache Ausw\u00E4hlen"}, {PolishLanguage, "Wybierz j\u0119zyk"},
        {9, "Select Language"}, {200, "Select Language"},
    };
    for (const auto& [language, name] : cases)
        EXPECT_EQ(LanguageBoxName(language), name) << int(language);
}

} // namespace velmo
