#pragma once
// The designer's text boxes, one table: which control, which code page its text is stored in, and
// whether an edit marks the project as changed. A box takes only what its code page can store:
// a character it cannot store is refused as it is typed, with a message that names it, the field
// and the code page. Texts cross this edge as UTF-8; the document keeps them as the file does.

#include "designer/core/DesignerDocument.h"
#include "project/CodePages.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmo {

enum class TTextField {
    ProductNumber,
    Title,
    CopyrightYear,
    AcrobatReaderLocation,
    PhotoFileName,
    Version,
    VxdFileName,
    ButtonName,  // the selected button's name
    ButtonTitle, // a language row's title of the selected button
    ButtonHint,  // a language row's hint of the selected button
};

struct TTextFieldInfo {
    TTextField Field;
    const char* Control; // the control's name
    const char* Label;   // how the refusal names it ("Product Number", "the title of ")
    bool PerLanguage;    // one box per language row; the label is followed by the language's name
};

const std::vector<TTextFieldInfo>& TextFields();
const TTextFieldInfo& TextFieldInfo(TTextField field);
// The text fields whose boxes lie on the General tab, hidden ones included.
const std::vector<TTextFieldInfo>& GeneralTabFields();

// The code page a field's text is stored in: the title's follows the title font's character set,
// a language row's its language; every other field is Windows-1252.
TCodePage FieldCodePage(const TDesignerDocument& document, TTextField field, int row = 0);

// The field's text as the box shows it (UTF-8); empty when there is no selected button.
std::string FieldText(const TDesignerDocument& document, TTextField field, int row = 0);

// The message a box shows when it refuses `text` (UTF-8), or none when its code page can store
// it all: "“ł” cannot be stored in the title of English: the setup data file keeps it in
// Windows-1252."
std::optional<std::string> FieldRefusal(const TDesignerDocument& document, TTextField field, const std::string& text,
                                        int row = 0);
// The same for any box: `what` names the field.
std::optional<std::string> TextRefusal(const std::string& text, TCodePage page, const std::string& what);

// What a box keeps of a typed or pasted text: the characters `refusal` takes, in their order, and
// the message naming those it refused (empty when it took them all): the refusal of the first, and
// "Left out: “Ż”, “€”." when there were several.
struct TStorablePart {
    std::string Kept;
    std::string Message;
};
TStorablePart StorablePart(const std::string& text,
                           const std::function<std::optional<std::string>(const std::string&)>& refusal);

// The check boxes of the General tab: which control sets which flag of the document.
struct TFlagField {
    const char* Control;
    bool TDesignerDocument::*Flag;
};
const std::vector<TFlagField>& FlagFields();

// What the user did to a check box, a drop-down list or a row of the manual languages: stored,
// and the project marked as changed.
void SetFlag(TDesignerDocument& document, bool TDesignerDocument::*flag, bool on);
void ChooseIcon(TDesignerDocument& document, int row);
void ChooseProductGroup(TDesignerDocument& document, int row);
void TickManualLanguage(TDesignerDocument& document, int row, bool ticked);

// Stores what the user typed into the field and marks the project as changed (a name or a row edit
// with no selected button stores nothing; a row edit still marks it). False, with nothing changed,
// when the code page cannot store the text.
bool SetFieldText(TDesignerDocument& document, TTextField field, const std::string& text, int row = 0);

} // namespace velmo
