// The Installation Buttons tab of the designer window: the button list with its add, delete and
// move buttons, the selected button's name, and a row per language with its title and the "..."
// button of its start commands.
#include "designer/win32/DesignerWindow.h"

#include "designer/core/ButtonsEditor.h"
#include "designer/core/ControlStates.h"
#include "designer/core/DesignerLayout.h"
#include "gui/win32/Dpi.h"
#include "gui/win32/Panel.h"
#include "platform/win32/Utf8.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace velmo {

namespace {

// The generated rows' identifiers: a block of four per row.
constexpr int FirstRowId = 5000;
// Offsets within a row's block; the name label takes the block's first identifier. Row 2 starts at
// 5000 + 4 * 2 = 5008, so its title box is 5009 and its commands button 5010.
enum : int { RowTitle = 1, RowCommands = 2 };

} // namespace

// Makes the tab's controls on the first call; later calls return at once, so handlers and tips are
// attached only once.
void TDesignerWindow::BuildButtonsPage()
{
    if (buttonsPage)
        return;
    // Must come before the lookup below, which throws for a control that has not been made.
    controls.BuildLater();
    buttonsPage.emplace(controls);
    tooltip.AddControl(buttonsPage->btnMoveUp.Handle(), platform::win32::Utf8ToWide(MoveButtonTip(-1)));
    tooltip.AddControl(buttonsPage->btnMoveDown.Handle(), platform::win32::Utf8ToWide(MoveButtonTip(+1)));
    AddTextBox(buttonsPage->edSelectedButtonName, TTextField::ButtonName);
    ConnectButtonsPage();
    ShowButtonsPage();
}

// Reloads the whole tab from the document, and does nothing until the tab has been built. The rows
// come before ShowSelected, which fills them.
void TDesignerWindow::ShowButtonsPage()
{
    if (!buttonsPage)
        return;
    // Kept and put back at the end, so that showing a project cannot leave it marked as changed.
    const bool changed = document.Changed;
    BuildLanguageRows();
    ShowButtonList();
    ShowSelected();
    document.Changed = changed;
}

// Replaces all language rows with one per entry of ButtonLanguages. The new title boxes are empty
// and disabled states are not set here: ShowSelected has to follow.
void TDesignerWindow::BuildLanguageRows()
{
    // Only the title boxes' entries go; the button name's box stays registered. Erasing gives the
    // next iterator, as the erased one can no longer be advanced.
    for (auto it = textBoxes.begin(); it != textBoxes.end();)
        it = it->second.Field == TTextField::ButtonTitle ? textBoxes.erase(it) : std::next(it);
    // Tips and handlers are dropped while the handles are still valid; Windows may later give the
    // same handle value to a new control.
    for (TLanguageRow& row : languageRows) {
        tooltip.RemoveControl(row.Commands.Handle());
        for (TControl* control : std::initializer_list<TControl*>{&row.Name, &row.Title, &row.Commands}) {
            events.Forget(*control);
            control->Destroy();
        }
    }
    languageRows.clear();

    // The rows are made anew at the top of the box.
    HWND scroll = buttonsPage->scrbxSelectedButton;
    SetPanelContentHeight(scroll, 0);
    const int rows = static_cast<int>(document.ButtonLanguages.size());
    for (int k = 0; k < rows; ++k) {
        const int id = FirstRowId + 4 * k;
        const TLanguageRowPlaces places = LanguageRowPlaces(k);
        TLanguageRow row;
        const std::wstring name = platform::win32::Utf8ToWide(LanguageRowName(document, k));
        row.Name = TLabel::Create({scroll, places.Name, dpi, font.Get(), name, SS_NOPREFIX | SS_CENTERIMAGE, id});
        row.Title = TEdit::Create({scroll, places.Title, dpi, font.Get(), L"", 0, id + RowTitle});
        row.Commands = TButton::Create({scroll, places.Commands, dpi, font.Get(), L"...", BS_NOTIFY, id + RowCommands});
        AddTextBox(row.Title, TTextField::ButtonTitle, k);
        // The row number is captured by value and stays right because the handler is forgotten
        // whenever the rows are rebuilt.
        events.OnClick(row.Commands, [this, k] {
            commands.EditStartCommands(k);
            UpdateCommandHints();
        });
        // Its tip is asked for when shown: it follows the commands.
        tooltip.AddAskingControl(row.Commands.Handle());
        languageRows.push_back(row);
    }
    // The total is scaled once rather than row by row, so rounding errors do not add up over many
    // rows.
    SetPanelContentHeight(scroll, Scaled(designerlayout::RowHeight * rows, dpi));
}

// Gives row k's three rectangles at 96 dpi, relative to the scrolling box. The panels have no
// windows, so their offsets serve as the columns' origins; row 3 runs from three to four row
// heights below them.
TDesignerWindow::TLanguageRowPlaces TDesignerWindow::LanguageRowPlaces(int k) const
{
    const auto language = controls.ContainerOf("pnLanguage").Offset;
    const auto title = controls.ContainerOf("pnTitle").Offset;
    const auto more = controls.ContainerOf("pnButtons").Offset;
    const int names = ControlPlace("pnLanguage")->Box.Width;
    const int titles = ControlPlace("pnTitle")->Box.Width;
    const int buttons = ControlPlace("pnButtons")->Box.Width;
    constexpr int step = designerlayout::RowHeight;
    const int top = step * k;
    return {RECT{language.x, language.y + top, language.x + names, language.y + top + step},
            RECT{title.x, title.y + top, title.x + titles, title.y + top + step},
            RECT{more.x, more.y + top, more.x + buttons, more.y + top + step}};
}

// Moves the existing rows to a new scale, keeping their texts and handlers. The dpi member must
// already hold the new value, while `was` is the one the rows were last placed at.
void TDesignerWindow::PlaceLanguageRows(HFONT face, int was)
{
    HWND scroll = buttonsPage->scrbxSelectedButton;
    // Placed from the top of the box, then scrolled as far as before.
    const int scrolled = PanelScrollPosition(scroll);
    SetPanelContentHeight(scroll, 0);
    for (std::size_t k = 0; k < languageRows.size(); ++k) {
        const TLanguageRowPlaces places = LanguageRowPlaces(static_cast<int>(k));
        const TLanguageRow& row = languageRows[k];
        for (const auto& [control, place] : {std::pair<TControl, RECT>{row.Name, places.Name},
                                             {row.Title, places.Title},
                                             {row.Commands, places.Commands}}) {
            control.Place(place, dpi);
            control.SetFont(face);
        }
    }
    // The height has to be restored before scrolling, since a box with no content has nowhere to
    // scroll to.
    SetPanelContentHeight(scroll, Scaled(designerlayout::RowHeight * static_cast<int>(languageRows.size()), dpi));
    // The old position is carried over in proportion: 100 at 96 dpi becomes 150 at 144 dpi.
    ScrollPanelTo(scroll, MulDiv(scrolled, dpi, was));
}

// Refills the list from the document and selects the document's current button. Callers go on to
// ShowSelected themselves, because the selection handler is kept quiet here.
void TDesignerWindow::ShowButtonList()
{
    const auto quiet = events.Quiet();
    std::vector<std::wstring> names;
    for (const auto& button : document.Buttons)
        names.push_back(Wide(button->ButtonName));
    buttonsPage->lbxInstallationButtons.SetRows(names);
    buttonsPage->lbxInstallationButtons.Select(document.SelectedButton);
}

// Brings the name box, the language rows and the enabled states in line with the selected button.
// It walks the rows that exist, so they must be rebuilt first when the languages change.
void TDesignerWindow::ShowSelected()
{
    for (const std::string& name : SelectedButtonControls())
        SetEnabled(name);
    // One state decides for every row; when it is off, the titles are blanked as well as disabled.
    const bool on = ControlEnabled(document, LanguageRowControl);
    // Loading rewrites the boxes without their change handlers, so nothing is marked as changed
    // and a byte a code page cannot show is never written back altered.
    SetBoxText(buttonsPage->edSelectedButtonName, FieldText(document, TTextField::ButtonName));
    for (std::size_t k = 0; k < languageRows.size(); ++k) {
        const TLanguageRow& row = languageRows[k];
        SetBoxText(row.Title, on ? FieldText(document, TTextField::ButtonTitle, static_cast<int>(k)) : std::string());
        for (const TControl& control : std::initializer_list<TControl>{row.Name, row.Title, row.Commands})
            control.SetEnabled(on);
    }
    UpdateCommandHints();
}

// Stores each row's tip text for the tooltip to ask for. It has to run again after anything that
// alters the selection, the start commands or the system columns; without a selected button the
// tips are empty.
void TDesignerWindow::UpdateCommandHints()
{
    const TMenuButton* button = document.Selected();
    for (std::size_t k = 0; k < languageRows.size(); ++k)
        languageRows[k].Tip =
            button ? platform::win32::Utf8ToWide(CommandsHint(document, *button, static_cast<int>(k))) : L"";
}

void TDesignerWindow::ConnectButtonsPage()
{
    // The document takes the new selection first, because ShowSelected reads it from there.
    events.OnSelect(buttonsPage->lbxInstallationButtons, [this](int row) {
        SelectButton(document, row);
        ShowSelected();
    });
    events.OnClick(buttonsPage->btnAdd, [this] {
        AddButton(document);
        ShowButtonList();
        ShowSelected();
        // Typing replaces the proposed name.
        buttonsPage->edSelectedButtonName.Focus();
        buttonsPage->edSelectedButtonName.SelectAll();
    });
    events.OnClick(buttonsPage->btnDelete, [this] { DeleteSelected(); });
    events.OnClick(buttonsPage->btnSystems, [this] {
        if (commands.EditSystemColumns())
            UpdateCommandHints();
    });
    events.OnClick(buttonsPage->btnMoveUp, [this] { MoveSelected(-1); });
    events.OnClick(buttonsPage->btnMoveDown, [this] { MoveSelected(+1); });
}

// Shared by the Delete button and the Delete key, hence the check for a selection.
void TDesignerWindow::DeleteSelected()
{
    if (!document.Selected())
        return;
    DeleteButton(document);
    ShowButtonList();
    ShowSelected();
}

// A step of -1 moves the button up and +1 down. When MoveButton reports no move, the list is left
// alone; otherwise it is refilled and the selection taken from the document again.
void TDesignerWindow::MoveSelected(int step)
{
    if (!MoveButton(document, step))
        return;
    ShowButtonList();
    ShowSelected();
}

// Returns true when the key has been used here, even if there was nothing to delete or move, and
// false for every other message.
bool TDesignerWindow::ButtonsKey(const MSG& message)
{
    // In the button list, Delete deletes the selected button and Ctrl+Up/Down move it.
    if (message.message != WM_KEYDOWN || !buttonsPage || message.hwnd != buttonsPage->lbxInstallationButtons.Handle())
        return false;
    if (message.wParam == VK_DELETE) {
        Guarded([this] { DeleteSelected(); });
        return true;
    }
    // GetKeyState is negative while the key is held. Plain arrow keys fall through, so the list
    // still moves its selection with them.
    if (GetKeyState(VK_CONTROL) < 0 && (message.wParam == VK_UP || message.wParam == VK_DOWN)) {
        Guarded([&] { MoveSelected(message.wParam == VK_UP ? -1 : +1); });
        return true;
    }
    return false;
}

} // namespace velmo
