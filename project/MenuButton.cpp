/*
 * Keeps a menu button's texts in parallel lists, where entry k of each list and row k of the
 * command table belong to language k of LanguageList. AddLanguage extends them together, CopyFrom
 * rebuilds them entry by entry, and the two stream methods pass the fields in one fixed order that
 * both must share.
 */
#include "project/MenuButton.h"

#include "project/Errors.h"

#include <limits>

namespace velmo {

TMenuButton::TMenuButton(TButtonType buttonType) : type(buttonType)
{}

// Checked access for CopyFrom: a list shorter than LanguageList throws EListError with the missing
// index.
const std::string& TMenuButton::Entry(const TStrings& list, int k)
{
    if (k < 0 || k >= static_cast<int>(list.size()))
        throw EListError(k);
    return list[static_cast<std::size_t>(k)];
}

void TMenuButton::WriteToStream(TStream& stream) const
{
    WriteStringToStream(ButtonName, stream);
    stream.WriteByte(type);
    WriteStringsToStream(OSDependent, stream);
    LanguageList.WriteToStream(stream);
    WriteStringsToStream(ActionWords, stream);
    WriteStringsToStream(TitleTranslations, stream);
    WriteStringsToStream(Subtitles, stream);
    WriteGridToStream(VersionStartCommands, stream);
    WriteStringsToStream(DefaultStartCommands, stream);
    WriteStringsToStream(Hints, stream);
}

// ItemIndex is not part of the stream. A read error partway leaves the fields before it already
// replaced.
void TMenuButton::ReadFromStream(TStream& stream)
{
    ReadStringFromStream(stream, ButtonName);
    type = static_cast<TButtonType>(stream.ReadByte());
    ReadStringsFromStream(OSDependent, stream);
    LanguageList.ReadFromStream(stream);
    ReadStringsFromStream(ActionWords, stream);
    ReadStringsFromStream(TitleTranslations, stream);
    ReadStringsFromStream(Subtitles, stream);
    ReadGridFromStream(VersionStartCommands, stream);
    ReadStringsFromStream(DefaultStartCommands, stream);
    ReadStringsFromStream(Hints, stream);
}

// The source must be another object, since this button's lists are emptied before the source is
// read. The source's language count decides how much is copied: surplus entries in its other lists
// are dropped, and a missing one throws with this button partly filled.
void TMenuButton::CopyFrom(const TMenuButton& source)
{
    LanguageList.Clear();
    ActionWords.clear();
    TitleTranslations.clear();
    Subtitles.clear();
    DefaultStartCommands.clear();
    Hints.clear();
    OSDependent.clear();
    // A fresh table of the source's size: rows beyond the language entries stay empty.
    VersionStartCommands = TStringGrid();
    VersionStartCommands.SetRowCount(source.VersionStartCommands.RowCount());
    VersionStartCommands.SetColCount(source.VersionStartCommands.ColCount());
    type = source.type;
    ButtonName = source.ButtonName;
    ItemIndex = source.ItemIndex;
    for (int k = 0; k < source.LanguageList.Count(); ++k) {
        OSDependent.push_back(Entry(source.OSDependent, k));
        LanguageList.Add(source.LanguageList.Items(k));
        ActionWords.push_back(Entry(source.ActionWords, k));
        TitleTranslations.push_back(Entry(source.TitleTranslations, k));
        Subtitles.push_back(Entry(source.Subtitles, k));
        DefaultStartCommands.push_back(Entry(source.DefaultStartCommands, k));
        Hints.push_back(Entry(source.Hints, k));
    }
    // Row k of every column for each language entry k; the rows beyond them stay empty.
    const int entries = source.LanguageList.Count();
    source.VersionStartCommands.ForEachCell([&](int col, int row, const std::string& text) {
        if (row < entries)
            VersionStartCommands.SetCell(col, row, text);
    });
}

bool TMenuButton::AddLanguage(std::uint8_t language, const std::string& actionWord, const std::string& title,
                              const std::string& subtitle, const std::string& hint)
{
    // A language may appear once; a repeat is refused before any list changes, so the lists stay
    // equally long.
    if (LanguageList.IndexOf(language) >= 0)
        return false;
    LanguageList.Add(language);
    ActionWords.push_back(actionWord);
    TitleTranslations.push_back(title);
    Subtitles.push_back(subtitle);
    Hints.push_back(hint);
    DefaultStartCommands.emplace_back();
    OSDependent.emplace_back("0");
    // One new last row, every cell empty; the table keeps one spare row beyond the entries.
    // (A table read with the largest row count cannot grow; its last row is emptied instead.)
    const int rows = VersionStartCommands.RowCount();
    if (rows < std::numeric_limits<int>::max())
        VersionStartCommands.SetRowCount(rows + 1);
    // With two languages and three rows, the new language takes row 2, the former spare; the table
    // grows to four and row 3 is cleared as the next spare.
    VersionStartCommands.ClearRow(VersionStartCommands.RowCount() - 1);
    return true;
}

} // namespace velmo
