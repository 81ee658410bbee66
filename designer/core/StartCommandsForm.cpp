/*
 * Moves one button's start commands for one language between the project and a form that can be
 * edited. LoadStartCommands turns the stored texts into UTF-8 and records their code page in the
 * form; CommandRefusal checks a text against that page, and StoreStartCommands tidies the commands
 * and converts them back with it. The page must therefore stay as loaded until the form is stored.
 */
#include "designer/core/StartCommandsForm.h"

#include "designer/core/DesignerFields.h"
#include "platform/AsciiText.h"
#include "project/Languages.h"
#include "project/OperatingSystems.h"

namespace velmo {

TStartCommandsForm LoadStartCommands(const TDesignerDocument& document, TMenuButton& button, int row)
{
    TStartCommandsForm form;
    // A row outside the language list falls back to code 0. The size is compared as int so that a
    // negative row is caught instead of wrapping to a large index.
    const std::uint8_t language = row >= 0 && row < static_cast<int>(document.ButtonLanguages.size())
                                      ? document.ButtonLanguages[static_cast<std::size_t>(row)]
                                      : 0;
    form.Page = CodePageOfLanguage(language);
    form.Language = AnsiToUtf8(LanguageName(language), TCodePage::Western1252);
    auto& table = button.VersionStartCommands;
    table.SetColCount(static_cast<int>(document.OperatingSystems.size()));
    for (std::size_t a = 0; a < document.OperatingSystems.size(); ++a) {
        form.SystemNames.push_back(
            AnsiToUtf8(OperatingSystemName(document.OperatingSystems[a]), TCodePage::Western1252));
        form.PerSystem.push_back(AnsiToUtf8(table.Cell(static_cast<int>(a), row), form.Page));
    }
    form.Dependent = TMenuButton::Entry(button.OSDependent, row) == "1";
    form.Common = AnsiToUtf8(TMenuButton::Entry(button.DefaultStartCommands, row), form.Page);
    form.Caption = AnsiToUtf8(button.ButtonName, TCodePage::Western1252) + " - " + form.Language;
    return form;
}

std::string TidyCommand(const std::string& command)
{
    std::string tidy = TrimText(command);
    // Blank text stays empty and gets no backslash. " setup.exe " becomes "\setup.exe", while
    // "\setup.exe" is left as it is.
    if (!tidy.empty() && tidy.front() != '\\')
        tidy.insert(0, 1, '\\');
    return tidy;
}

void TidyStartCommands(TStartCommandsForm& form)
{
    form.Common = TidyCommand(form.Common);
    for (auto& command : form.PerSystem)
        command = TidyCommand(command);
}

std::optional<std::string> CommandRefusal(const TStartCommandsForm& form, const std::string& text, int system)
{
    // An index past the system names is worded like -1, which also keeps the subscript below in
    // range.
    const std::string what = system < 0 || system >= static_cast<int>(form.SystemNames.size())
                                 ? "Start Command"
                                 : "the start command for " + form.SystemNames[static_cast<std::size_t>(system)];
    return TextRefusal(text, form.Page, what);
}

void StoreStartCommands(TMenuButton& button, int row, TStartCommandsForm form)
{
    // The form is a copy, so the caller's texts stay as they were typed.
    TidyStartCommands(form);
    (void)TMenuButton::Entry(button.OSDependent, row); // a button lacking the entry fails as the list would
    auto& table = button.VersionStartCommands;
    for (std::size_t a = 0; a < form.PerSystem.size(); ++a)
        table.SetCell(static_cast<int>(a), row, Utf8ToAnsi(form.PerSystem[a], form.Page));
    button.OSDependent[static_cast<std::size_t>(row)].assign(1, form.Dependent ? '1' : '0');
    button.DefaultStartCommands[static_cast<std::size_t>(row)] = Utf8ToAnsi(form.Common, form.Page);
}

} // namespace velmo
