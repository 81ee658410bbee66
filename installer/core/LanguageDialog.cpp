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
    texts.caption = InstallerText(textLanguage, CaptionText);
    texts.group = InstallerText(textLanguage, GroupText);
    texts.cancel = InstallerText(textLanguage, CancelText);
    // Polish texts are Baltic bytes; the others Western.
    texts.charset = CharsetOfLanguage(textLanguage);
    return texts;
}

std::string LanguageBoxName(std::uint8_t textLanguage)
{
    std::string text = InstallerText(textLanguage, GroupText);
    std::uint8_t language = textLanguage;
    if (text.empty()) {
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
    grid.columns = count <= OneColumnLimit ? 1 : 2;
    grid.perColumn = (count + grid.columns - 1) / grid.columns;
    return grid;
}

} // namespace velmo
