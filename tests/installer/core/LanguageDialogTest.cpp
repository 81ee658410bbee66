// The language dialog's decisions that both front ends draw: the radio grid, the language marked
// first, and the texts' code page.
#include "installer/core/LanguageDialog.h"

#include <gtest/gtest.h>

namespace velmo {

TEST(LanguageDialog, FillsOneColumnUpToFiveLanguagesThenTwoColumnByColumn)
{
    struct Case {
        int Count, Columns, PerColumn;
    };
    for (const Case& c : {Case{1, 1, 1}, Case{5, 1, 5}, Case{6, 2, 3}, Case{7, 2, 4}, Case{12, 2, 6}}) {
        const TRadioGrid grid = LanguageRadioGrid(c.Count);
        EXPECT_EQ(grid.Columns, c.Columns) << c.Count;
        EXPECT_EQ(grid.PerColumn, c.PerColumn) << c.Count;
        // The last language lies in the last column, on a row that exists.
        EXPECT_EQ(grid.Column(c.Count - 1), c.Columns - 1) << c.Count;
        EXPECT_LT(grid.Row(c.Count - 1), grid.PerColumn) << c.Count;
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
    EXPECT_EQ(english.Caption, "Select");
    EXPECT_EQ(english.Group, "Select Language");
    EXPECT_EQ(english.Cancel, "Cancel");
    EXPECT_EQ(english.Charset, DefaultCharset);
    const TLanguageDialogTexts polish = LanguageDialogTexts(PolishLanguage);
    EXPECT_EQ(polish.Group, "Wybierz j\xE6zyk"); // "ę" in Windows-1257
    EXPECT_EQ(polish.Cancel, "Anuluj");
    EXPECT_EQ(polish.Charset, BalticCharset);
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
