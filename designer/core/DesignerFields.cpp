/*
 * Maps each designer text box to its string in the document and guards what goes into it. Reading
 * and writing both find the string through Slot and convert it with the code page from
 * FieldCodePage, so the two directions agree. A write is checked by FieldRefusal first, and
 * Utf8ToAnsi runs only on text that passed. That code page depends on the title font and button
 * languages held in the document, so a text accepted for one row may be refused for another. The
 * check box and list functions write straight into the document and set Changed.
 */
#include "designer/core/DesignerFields.h"

#include "designer/core/DesignerLayout.h"

#include "project/Languages.h"

#include <algorithm>

namespace velmo {

namespace {

// The field's text in the document, or nullptr (no selected button, a row the button lacks).
std::string* Slot(TDesignerDocument& d, TTextField field, int row)
{
    // The fields of the whole project ignore `row`. The three button fields leave the switch
    // together because they need a selected button first.
    switch (field) {
    case TTextField::ProductNumber: return &d.ProductNumber;
    case TTextField::Title: return &d.Title;
    case TTextField::CopyrightYear: return &d.CopyrightYear;
    case TTextField::AcrobatReaderLocation: return &d.AcrobatReaderLocation;
    case TTextField::PhotoFileName: return &d.PhotoFileName;
    case TTextField::Version: return &d.Version;
    case TTextField::VxdFileName: return &d.VxdFileName;
    case TTextField::ButtonName:
    case TTextField::ButtonTitle:
    case TTextField::ButtonHint: break;
    }
    TMenuButton* button = d.Selected();
    if (!button)
        return nullptr;
    if (field == TTextField::ButtonName)
        return &button->ButtonName;
    // `row` must mean the same language here as in ButtonLanguages, because FieldCodePage uses the
    // same number to pick the code page of this entry.
    TStrings& list = field == TTextField::ButtonTitle ? button->TitleTranslations : button->Hints;
    // A button lacking the entry fails as the list would.
    (void)TMenuButton::Entry(list, row);
    return &list[static_cast<std::size_t>(row)];
}

std::string Quoted(char32_t character)
{
    return "\u201C" + Utf8Of(character) + "\u201D";
}

} // namespace

// Each TTextField value needs its row here: TextFieldInfo dereferences its search result without
// testing for the end. The two per-language labels end in a space because FieldRefusal appends the
// language's name directly.
const std::vector<TTextFieldInfo>& TextFields()
{
    static const std::vector<TTextFieldInfo> fields = {
        {TTextField::ProductNumber, "edProductNumber", "Product Number", false},
        {TTextField::Title, "edTitle", "Title", false},
        {TTextField::CopyrightYear, "edCopyright", "Copyright Year", false},
        {TTextField::AcrobatReaderLocation, "edLocationAcrobatreader", "Location Acrobat Reader", false},
        {TTextField::PhotoFileName, "edFotoFileName", "Filename Photo", false},
        {TTextField::Version, "edVersion", "Version", false},
        {TTextField::VxdFileName, "edFilenameVXD", "Filename (VXD)", false},
        {TTextField::ButtonName, "edSelectedButtonName", "Name", false},
        {TTextField::ButtonTitle, "pnTitle", "the title of ", true},
        {TTextField::ButtonHint, "pnHints", "the hint of ", true},
    };
    return fields;
}

const TTextFieldInfo& TextFieldInfo(TTextField field)
{
    const auto& fields = TextFields();
    return *std::find_if(fields.begin(), fields.end(),
                         [field](const TTextFieldInfo& info) { return info.Field == field; });
}

const std::vector<TTextFieldInfo>& GeneralTabFields()
{
    // Built once, on the first call, by looking up each field's control in the layout tables. The
    // button name, title and hint drop out because their parents are the group box and the scroll
    // contents, not the page itself.
    static const std::vector<TTextFieldInfo> fields = [] {
        std::vector<TTextFieldInfo> general;
        for (const TTextFieldInfo& field : TextFields())
            if (const TControlPlace* place = ControlPlace(field.Control);
                place && place->Parent == std::string("tbGeneral"))
                general.push_back(field);
        return general;
    }();
    return fields;
}

TCodePage FieldCodePage(const TDesignerDocument& document, TTextField field, int row)
{
    // The title is kept as bytes, so changing TitleFont.Charset alone changes how the bytes
    // already stored are read. A language row outside ButtonLanguages falls back to Windows-1252.
    switch (field) {
    case TTextField::Title: return CodePageOfCharset(document.TitleFont.Charset);
    case TTextField::ButtonTitle:
    case TTextField::ButtonHint:
        return row >= 0 && row < static_cast<int>(document.ButtonLanguages.size())
                   ? CodePageOfLanguage(document.ButtonLanguages[static_cast<std::size_t>(row)])
                   : TCodePage::Western1252;
    default: return TCodePage::Western1252;
    }
}

std::string FieldText(const TDesignerDocument& document, TTextField field, int row)
{
    // The const_cast lets reading share Slot with writing; the string is only read through the
    // pointer.
    const std::string* text = Slot(const_cast<TDesignerDocument&>(document), field, row);
    return text ? AnsiToUtf8(*text, FieldCodePage(document, field, row)) : std::string();
}

std::optional<std::string> TextRefusal(const std::string& text, TCodePage page, const std::string& what)
{
    const auto refused = FirstUnstorable(text, page);
    if (!refused)
        return std::nullopt;
    return Quoted(*refused) + " cannot be stored in " + what + ": the setup data file keeps it in " +
           CodePageName(page) + ".";
}

TStorablePart StorablePart(const std::string& text,
                           const std::function<std::optional<std::string>(const std::string&)>& refusal)
{
    TStorablePart part;
    std::vector<std::string> refused;
    // Takes one character per round. Where decoding fails, the single byte at `start` is taken as
    // the character, which also guarantees that the loop moves on.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        if (!DecodeUtf8(text, at))
            at = start + 1;
        const std::string character = text.substr(start, at - start);
        const auto message = refusal(character);
        if (!message) {
            part.Kept += character;
            continue;
        }
        if (refused.empty())
            part.Message = *message;
        // A character refused several times is named once. If Ż and € are refused, "aŻ€Ż" keeps
        // "a" and lists Ż and €, in the order they first appeared.
        if (std::find(refused.begin(), refused.end(), character) == refused.end())
            refused.push_back(character);
    }
    // With a single distinct refused character the first message already names it, so the list is
    // added only from two on.
    if (refused.size() > 1) {
        part.Message += " Left out:";
        for (std::size_t k = 0; k < refused.size(); ++k)
            part.Message += (k ? ", \u201C" : " \u201C") + refused[k] + "\u201D";
        part.Message += ".";
    }
    return part;
}

std::optional<std::string> FieldRefusal(const TDesignerDocument& document, TTextField field, const std::string& text,
                                        int row)
{
    const TTextFieldInfo& info = TextFieldInfo(field);
    std::string what = info.Label;
    // The language name is stored in Windows-1252 and must become UTF-8 before it joins the
    // message. For a row without a language the bare label stands.
    if (info.PerLanguage && row >= 0 && row < static_cast<int>(document.ButtonLanguages.size()))
        what +=
            AnsiToUtf8(LanguageName(document.ButtonLanguages[static_cast<std::size_t>(row)]), TCodePage::Western1252);
    return TextRefusal(text, FieldCodePage(document, field, row), what);
}

const std::vector<TFlagField>& FlagFields()
{
    // Pairs each control with a pointer to its member, which a caller can hand to SetFlag without
    // a switch over the names.
    static const std::vector<TFlagField> fields = {
        {"chkRegistrationVelmoProducts", &TDesignerDocument::Registration},
        {"chkGotoProducts", &TDesignerDocument::GotoProducts},
        {"chkRunProgramAfterReboot", &TDesignerDocument::RunAfterReboot},
        {"chkDriverUpdate", &TDesignerDocument::DriverUpdate},
        {"chkConvenience", &TDesignerDocument::Convenience},
        {"chkReadManual", &TDesignerDocument::ReadManual},
    };
    return fields;
}

void SetFlag(TDesignerDocument& document, bool TDesignerDocument::*flag, bool on)
{
    document.*flag = on;
    document.Changed = true;
}

void ChooseIcon(TDesignerDocument& document, int row)
{
    document.Icon = row;
    document.Changed = true;
}

void ChooseProductGroup(TDesignerDocument& document, int row)
{
    document.ProductGroup = row;
    document.Changed = true;
}

void TickManualLanguage(TDesignerDocument& document, int row, bool ticked)
{
    // A row without a tick stores nothing, but the project still counts as changed.
    if (row >= 0 && row < static_cast<int>(document.ManualLanguageTicks.size()))
        document.ManualLanguageTicks[static_cast<std::size_t>(row)] = ticked;
    document.Changed = true;
}

bool SetFieldText(TDesignerDocument& document, TTextField field, const std::string& text, int row)
{
    // The check comes before any write, so a refused text leaves both the string and the Changed
    // flag as they were.
    if (FieldRefusal(document, field, text, row))
        return false;
    const bool rowEdit = field == TTextField::ButtonTitle || field == TTextField::ButtonHint;
    if (rowEdit)
        document.Changed = true; // even with no button selected
    // With no selected button the edit is dropped but still reported as accepted, since false is
    // kept for text the code page cannot store. A name edit then leaves Changed alone, while a
    // title or hint edit has set it above.
    std::string* slot = Slot(document, field, row);
    if (!slot)
        return true;
    *slot = Utf8ToAnsi(text, FieldCodePage(document, field, row));
    document.Changed = true;
    return true;
}

} // namespace velmo
