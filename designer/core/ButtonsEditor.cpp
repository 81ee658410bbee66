/*
 * Edits the list of installation buttons in a TDesignerDocument, with SelectedButton as the index
 * that the editing functions share. Adding, deleting and moving leave that index on an existing
 * row, or at -1 once the list is empty, and set Changed. Moving asks the same test that front ends
 * can use to enable the move buttons, so both agree. The text functions only read the document and
 * turn its ANSI strings into UTF-8.
 */
#include "designer/core/ButtonsEditor.h"

#include "platform/AsciiText.h"
#include "project/CodePages.h"
#include "project/InstallerTexts.h"
#include "project/Languages.h"
#include "project/OperatingSystems.h"

namespace velmo {

void SelectButton(TDesignerDocument& document, int row)
{
    // A row outside the list clears the selection: with three buttons, both 3 and -1 give -1.
    document.SelectedButton = row >= 0 && row < static_cast<int>(document.Buttons.size()) ? row : -1;
}

void AddButton(TDesignerDocument& document)
{
    auto button = std::make_unique<TMenuButton>(btInstallation);
    for (std::uint8_t code : document.ButtonLanguages)
        button->AddLanguage(code, InstallerText(code, 1), "", "", "");
    auto taken = [&](int number) {
        const std::string name = "INSTALLATION BUTTON " + std::to_string(number);
        for (const auto& other : document.Buttons)
            if (UpperCaseAZ(other->ButtonName) == name)
                return true;
        return false;
    };
    int n = 1;
    // Ends at the first gap, since the list is finite: with "installation button 1" and
    // "Installation Button 3" present, n stops at 2.
    while (taken(n))
        ++n;
    button->ButtonName = "Installation Button " + std::to_string(n);
    document.Buttons.push_back(std::move(button));
    document.SelectedButton = static_cast<int>(document.Buttons.size()) - 1;
    document.Changed = true;
}

void DeleteButton(TDesignerDocument& document)
{
    const int row = document.SelectedButton;
    if (!document.Selected())
        return;
    document.Buttons.erase(document.Buttons.begin() + row);
    const int count = static_cast<int>(document.Buttons.size());
    // After the erase the same index names the following button. Deleting row 2 of three leaves
    // count 2 and selects row 1; deleting the only button gives -1.
    document.SelectedButton = row < count ? row : row - 1;
    document.Changed = true;
}

bool CanMoveButton(const TDesignerDocument& document, int step)
{
    const int target = document.SelectedButton + step;
    // The selection test is needed besides the range: with nothing selected, a step of +1 gives
    // target 0, which can be a valid row.
    return document.Selected() && target >= 0 && target < static_cast<int>(document.Buttons.size());
}

bool MoveButton(TDesignerDocument& document, int step)
{
    if (!CanMoveButton(document, step))
        return false;
    const int row = document.SelectedButton;
    const int target = row + step;
    // Swaps the owning pointers only, so the button objects stay where they are and references to
    // them remain valid.
    std::swap(document.Buttons[static_cast<std::size_t>(row)], document.Buttons[static_cast<std::size_t>(target)]);
    document.SelectedButton = target;
    document.Changed = true;
    return true;
}

std::string MoveButtonTip(int step)
{
    return step < 0 ? "Move the selected button up (Ctrl+Up)" : "Move the selected button down (Ctrl+Down)";
}

std::string LanguageRowName(const TDesignerDocument& document, int row)
{
    if (row < 0 || row >= static_cast<int>(document.ButtonLanguages.size()))
        return {};
    // The names of languages are decoded as Western for every row, unlike the commands below,
    // which use the code page of the row's own language.
    return AnsiToUtf8(LanguageName(document.ButtonLanguages[static_cast<std::size_t>(row)]), TCodePage::Western1252);
}

std::string CommandsHint(const TDesignerDocument& document, const TMenuButton& button, int row)
{
    // Both lists are indexed by row further down, so a row past the end of either one gets an
    // empty hint.
    if (row >= static_cast<int>(button.OSDependent.size()) ||
        row >= static_cast<int>(button.DefaultStartCommands.size()))
        return {};
    const TCodePage page = row < static_cast<int>(document.ButtonLanguages.size())
                               ? CodePageOfLanguage(document.ButtonLanguages[static_cast<std::size_t>(row)])
                               : TCodePage::Western1252;
    auto shown = [page](const std::string& command) { return command.empty() ? "(none)" : AnsiToUtf8(command, page); };
    if (button.OSDependent[static_cast<std::size_t>(row)] == "1") {
        std::string lines = "Start commands per operating system:";
        // Columns follow the order of the document's operating systems and rows that of the
        // languages, so position a must mean the same system in both places.
        for (std::size_t a = 0; a < document.OperatingSystems.size(); ++a)
            lines += "\n" + AnsiToUtf8(OperatingSystemName(document.OperatingSystems[a]), TCodePage::Western1252) +
                     ": " + shown(button.VersionStartCommands.Cell(static_cast<int>(a), row));
        return lines;
    }
    return "Start command for every operating system: " +
           shown(button.DefaultStartCommands[static_cast<std::size_t>(row)]);
}

} // namespace velmo
