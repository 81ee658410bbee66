// The Installation Buttons tab of the designer window: the button list with its add, delete and
// move buttons, the selected button's name, and a row per language with its title and the "..."
// button of its start commands.
#include "designer/win32/fDesignerWin32.h"

#include "designer/core/uButtonsEditor.h"
#include "designer/core/uControlStates.h"
#include "designer/core/uDesignerLayout.h"
#include "gui/win32/uControls.h"
#include "gui/win32/uDpi.h"
#include "gui/win32/uPanel.h"
#include "platform/win32/Win32Utf8.h"

#include <commctrl.h>

#include <utility>

namespace {

// The generated rows' identifiers: a block of four per row.
constexpr int FirstRowId = 5000;
// Offsets within a row's block; the name takes the block's first identifier. Row 2 starts at 5000
// + 4 * 2 = 5008, so its title is 5009 and its commands button 5010, with 5011 left free.
enum : int { RowTitle = 1, RowCommands = 2 };

} // namespace

// Builds the page once; a later call finds the list built and returns at once. The controls must
// exist before the text box and the handlers are attached to them, and the filling comes last.
void TDesignerWindow::BuildButtonsPage()
{
    if (controls.Built("lbxInstallationButtons"))
        return;
    controls.BuildLater();
    for (const auto* name : {"btnMoveUp", "btnMoveDown"}) {
        // One side is a std::string so that the characters are compared, not the pointers. Moving
        // up is step -1 and moving down +1, as in MoveSelected.
        std::wstring tip = platform::win32::Utf8ToWide(MoveButtonTip(name == std::string("btnMoveUp") ? -1 : 1));
        Tip(controls[name], tip.data());
    }
    AddTextBox(controls["edSelectedButtonName"], TTextField::ButtonName);
    ConnectButtonsPage();
    ShowButtonsPage();
}

// Brings the whole page in line with the document, and does nothing while the page is not built.
// The rows are made first, because ShowSelected fills and enables the ones it finds in
// languageRows.
void TDesignerWindow::ShowButtonsPage()
{
    if (!controls.Built("lbxInstallationButtons"))
        return;
    // Showing a document is not an edit: the flag is put back at the end, whatever the filling did
    // to it.
    const bool changed = document.Changed;
    BuildLanguageRows();
    ShowButtonList();
    ShowSelected();
    document.Changed = changed;
}

// Adds or removes the tip of one control. The tooltip knows a tool by its parent window and its
// identifier, here the control's own handle, so a removal must come while the control still exists
// and GetParent can answer. TTF_SUBCLASS lets the tooltip watch the control's mouse messages by
// itself.
void TDesignerWindow::Tip(HWND control, wchar_t* text, bool add)
{
    TOOLINFOW info{};
    info.cbSize = sizeof info;
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = GetParent(control);
    info.uId = reinterpret_cast<UINT_PTR>(control);
    info.lpszText = text;
    SendMessageW(tooltip, add ? TTM_ADDTOOLW : TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

// Replaces the rows by one per language of the document. Everything that refers to an old row's
// windows, the text box entries, the tips and the handlers, is dropped before the windows are
// destroyed, since Windows may give a freed handle to a new control.
void TDesignerWindow::BuildLanguageRows()
{
    // erase returns the iterator after the removed entry, so the walk goes on without touching an
    // invalid one.
    for (auto it = textBoxes.begin(); it != textBoxes.end();)
        it = it->second.Field == TTextField::ButtonTitle ? textBoxes.erase(it) : std::next(it);
    for (const TLanguageRow& row : languageRows) {
        Tip(row.Commands, nullptr, false);
        for (HWND control : {row.Name, row.Title, row.Commands}) {
            events.Forget(control);
            DestroyWindow(control);
        }
    }
    languageRows.clear();

    // The rows are made anew at the top of the box.
    HWND scroll = controls["scrbxSelectedButton"];
    SetPanelContentHeight(scroll, 0);
    const int rows = static_cast<int>(document.ButtonLanguages.size());
    for (int k = 0; k < rows; ++k) {
        const int id = FirstRowId + 4 * k;
        const TLanguageRowPlaces places = LanguageRowPlaces(k);
        TLanguageRow row;
        const std::wstring name = platform::win32::Utf8ToWide(LanguageRowName(document, k));
        row.Name = MakeControl(
            scroll, {L"STATIC", WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE, 0, id, places.Name, name}, dpi,
            font.Get());
        row.Title = MakeControl(
            scroll,
            {WC_EDITW, WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, id + RowTitle, places.Title, L""},
            dpi, font.Get());
        row.Commands = MakeControl(scroll,
                                   {L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY, 0, id + RowCommands,
                                    places.Commands, L"..."},
                                   dpi, font.Get());
        AddTextBox(row.Title, TTextField::ButtonTitle, k);
        // The row number is captured by value, as k changes with the loop. It stays right because
        // the rows are made anew as a whole, never removed singly.
        events.OnClick(row.Commands, [this, k] {
            commands.EditStartCommands(k);
            UpdateCommandHints();
        });
        // Its tip is asked for when shown: it follows the commands.
        Tip(row.Commands, LPSTR_TEXTCALLBACKW);
        languageRows.push_back(row);
    }
    // The heights are added up before scaling, so rounding happens once and not once per row.
    SetPanelContentHeight(scroll, Scaled(designerlayout::RowHeight * rows, dpi));
}

// Gives the places of row k's three controls in unscaled units; MakeControl and PlaceControl are
// handed the dpi along with them. Each column takes its left edge and width from its panel in the
// layout, and row k lies k row heights below the panel's top. The rectangles hold right and bottom
// edges, not sizes, so row 2 runs from top + 2 steps to top + 3 steps.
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

// Moves the existing rows to a new dpi and font without making them anew, so their texts and
// handlers stay. The member dpi must already hold the new value; was is the one before.
void TDesignerWindow::PlaceLanguageRows(HFONT face, int was)
{
    HWND scroll = controls["scrbxSelectedButton"];
    // Placed from the top of the box, then scrolled as far as before.
    const int scrolled = PanelScrollPosition(scroll);
    SetPanelContentHeight(scroll, 0);
    for (std::size_t k = 0; k < languageRows.size(); ++k) {
        const TLanguageRowPlaces places = LanguageRowPlaces(static_cast<int>(k));
        const TLanguageRow& row = languageRows[k];
        for (const auto& [control, place] :
             {std::pair{row.Name, places.Name}, {row.Title, places.Title}, {row.Commands, places.Commands}}) {
            PlaceControl(control, place, dpi);
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(face), TRUE);
        }
    }
    // The full height has to be back before the scrolling, as an empty panel has nowhere to scroll
    // to.
    SetPanelContentHeight(scroll, Scaled(designerlayout::RowHeight * static_cast<int>(languageRows.size()), dpi));
    // The position is in pixels and grows with the dpi: 60 pixels at 96 dpi become 120 at 192.
    ScrollPanelTo(scroll, MulDiv(scrolled, dpi, was));
}

// Fills the list from the document and selects its current button again, as the reset drops the
// selection. The handlers are held quiet meanwhile, so the refill is not taken for a choice by the
// user.
void TDesignerWindow::ShowButtonList()
{
    HWND list = controls["lbxInstallationButtons"];
    const auto quiet = events.Quiet();
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const auto& button : document.Buttons)
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(button->ButtonName).c_str()));
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(document.SelectedButton), 0);
}

// Shows the selected button's name and titles and greys what cannot be used now. It must follow
// each change of the selection; without a usable row the titles are emptied, so that no text of
// the former button is left standing.
void TDesignerWindow::ShowSelected()
{
    for (const std::string& name : SelectedButtonControls())
        SetEnabled(name);
    const bool on = ControlEnabled(document, LanguageRowControl);
    // Loading rewrites the boxes without their change handlers, so nothing is marked as changed
    // and a byte a code page cannot show is never written back altered.
    SetBoxText(controls["edSelectedButtonName"], FieldText(document, TTextField::ButtonName));
    for (std::size_t k = 0; k < languageRows.size(); ++k) {
        const TLanguageRow& row = languageRows[k];
        SetBoxText(row.Title, on ? FieldText(document, TTextField::ButtonTitle, static_cast<int>(k)) : std::string());
        for (HWND control : {row.Name, row.Title, row.Commands})
            EnableWindow(control, on);
    }
    UpdateCommandHints();
}

// Works out the tip of each commands button and keeps it in the row, which holds the text until
// the tooltip asks for it. Whatever changes the commands, the systems or the selection has to call
// this, or the old tip is shown. Without a selected button the tips are empty.
void TDesignerWindow::UpdateCommandHints()
{
    const TMenuButton* button = document.Selected();
    for (std::size_t k = 0; k < languageRows.size(); ++k)
        languageRows[k].Tip =
            button ? platform::win32::Utf8ToWide(CommandsHint(document, *button, static_cast<int>(k))) : L"";
}

void TDesignerWindow::ConnectButtonsPage()
{
    // The list already shows the new row here, so it is not filled again; the handlers that change
    // the list's contents call ShowButtonList first.
    events.OnSelect(controls["lbxInstallationButtons"], [this](int row) {
        SelectButton(document, row);
        ShowSelected();
    });
    events.OnClick(controls["btnAdd"], [this] {
        AddButton(document);
        ShowButtonList();
        ShowSelected();
        // Typing replaces the proposed name.
        HWND box = controls["edSelectedButtonName"];
        SetFocus(box);
        // From 0 to -1 selects the whole text.
        SendMessageW(box, EM_SETSEL, 0, -1);
    });
    events.OnClick(controls["btnDelete"], [this] { DeleteSelected(); });
    events.OnClick(controls["btnSystems"], [this] {
        if (commands.EditSystemColumns())
            UpdateCommandHints();
    });
    events.OnClick(controls["btnMoveUp"], [this] { MoveSelected(-1); });
    events.OnClick(controls["btnMoveDown"], [this] { MoveSelected(+1); });
}

void TDesignerWindow::DeleteSelected()
{
    // The Delete key leads here too, whatever the state of the delete button, so the selection is
    // checked again.
    if (!document.Selected())
        return;
    DeleteButton(document);
    ShowButtonList();
    ShowSelected();
}

void TDesignerWindow::MoveSelected(int step)
{
    // A refused move changes nothing, so there is nothing to show again.
    if (!MoveButton(document, step))
        return;
    ShowButtonList();
    ShowSelected();
}

// Returns true for a key it has used up, which the caller then need not pass on. Up and Down
// without Ctrl give false and remain the list's own keys for changing the selection.
bool TDesignerWindow::ButtonsKey(const MSG& message)
{
    // In the button list, Delete deletes the selected button and Ctrl+Up/Down move it.
    if (message.message != WM_KEYDOWN || message.hwnd != controls["lbxInstallationButtons"])
        return false;
    if (message.wParam == VK_DELETE) {
        Guarded([this] { DeleteSelected(); });
        return true;
    }
    // GetKeyState sets the top bit while a key is down, which makes the result negative.
    if (GetKeyState(VK_CONTROL) < 0 && (message.wParam == VK_UP || message.wParam == VK_DOWN)) {
        Guarded([&] { MoveSelected(message.wParam == VK_UP ? -1 : +1); });
        return true;
    }
    return false;
}
