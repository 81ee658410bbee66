/*
 * Prepares the language dialog's texts, its first mark and its grid without drawing anything.
 * Texts come by number from the installer's table as code-page bytes, and only the language box's
 * name is converted to UTF-8.
 */
#include "installer/core/LanguageDialog.h"

#include "project/CodePages.h"
#include "project/InstallerTexts.h"

namespace velmo {

namespace {
constexpr int CancelText = 10;
constexpr int GroupText = 16;
constexpr int CaptionText = 17;
constexpr int OneColumnLimit = 5;
} // namespace

TLanguageDialogTexts LanguageDialogTexts(std::uint8_t textLanguage)
{
    TLanguageDialogTexts texts;
    texts.Caption = InstallerText(textLanguage, CaptionText);
    texts.Group = InstallerText(textLanguage, GroupText);
    texts.Cancel = InstallerText(textLanguage, CancelText);
    // Polish texts are Baltic bytes; the others Western.
    texts.Charset = CharsetOfLanguage(textLanguage);
    return texts;
}

std::string LanguageBoxName(std::uint8_t textLanguage)
{
    std::string text = InstallerText(textLanguage, GroupText);
    std::uint8_t language = textLanguage;
    if (text.empty()) {
        // The language changes together with the text, so that the conversion below uses the code
        // page of the text actually taken.
        language = 1;
        text = InstallerText(language, GroupText);
    }
    return AnsiToUtf8(text, CodePageOfLanguage(language));
}

int InitialLanguageIndex(std::uint8_t textLanguage, const TLanguageList& languages)
{
    const int index = languages.IndexOf(textLanguage);
    return index < 0 ? 0 : index;
}

TRadioGrid LanguageRadioGrid(int count)
{
    TRadioGrid grid;
    grid.Columns = count <= OneColumnLimit ? 1 : 2;
    // Rounds up, so 7 languages make columns of 4 and 3, and index 4 opens the second column.
    // Column and Row divide by this, so they need a count of at least one.
    grid.PerColumn = (count + grid.Columns - 1) / grid.Columns;
    return grid;
}

} // namespace velmo
