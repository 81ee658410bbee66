/*
 * Asks the user for a language with a modal dialog of radio buttons and returns the code of the
 * one ticked at OK. AskLanguageWin32 keeps a TState on its stack and passes its address as the
 * creation parameter. On WM_INITDIALOG, DialogProc stores that address in the window, then Build
 * creates the controls and records the radio buttons in the state. OK writes the answer back into
 * the state, which must therefore outlive the dialog.
 */
#include "installer/win32/LanguageDialog.h"

#include "gui/win32/Buttons.h"
#include "gui/win32/DialogTemplate.h"
#include "gui/win32/Dpi.h"
#include "gui/win32/Statics.h"
#include "installer/core/LanguageDialog.h"
#include "installer/win32/Text.h"
#include "project/InstallerTexts.h"

#include <vector>

namespace velmo {

namespace {

// The first two members are filled by position in AskLanguageWin32, so their order matters. Chosen
// stays 0, meaning no language, until OK finds a ticked button.
struct TState {
    std::uint8_t TextLanguage;
    const TLanguageList* Languages;
    std::uint8_t Chosen = 0;
    HFONT Baltic = nullptr;
    std::vector<TRadioButton> Radios{}; // a language each, in the list's order
};

int Scaled(HWND dialog, int pixels)
{
    // Qualified because this overload hides the one in velmo, which takes the DPI itself.
    return velmo::Scaled(pixels, DpiOf(dialog));
}

// A control's args at `x`, `y` (96 dpi) in the dialog's font.
TCreateArgs At(HWND dialog, int x, int y, int width, int height, const std::wstring& text, DWORD style = 0, int id = 0)
{
    return {dialog, RECT{x, y, x + width, y + height}, DpiOf(dialog), DialogFontOf(dialog), text, style, id};
}

void Build(HWND dialog, TState& state)
{
    const TLanguageDialogTexts texts = LanguageDialogTexts(state.TextLanguage);
    const std::uint8_t charset = texts.Charset;
    SetWindowTextW(dialog, Wide(texts.Caption, charset).c_str());

    // The client area, centred on the screen.
    RECT frame{0, 0, Scaled(dialog, languagedialog::ClientWidth), Scaled(dialog, languagedialog::ClientHeight)};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
    // The adjusted frame starts at negative coordinates, so its size is the difference of its
    // edges: a client 300 wide with borders of 3 runs from -3 to 303 and gives 306.
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, SWP_NOZORDER);

    constexpr TRect place = languagedialog::Group;
    const TGroupBox group =
        TGroupBox::Create(At(dialog, place.Left, place.Top, place.Width, place.Height, Wide(texts.Group, charset)));
    if (charset != DefaultCharset) {
        // The Polish texts need the Baltic character set.
        LOGFONTW face{};
        // Copying the dialog font's description changes nothing but the character set. The state
        // keeps the new font, since the group box goes on using it; WM_DESTROY deletes it.
        GetObjectW(DialogFontOf(dialog), sizeof face, &face);
        face.lfCharSet = charset;
        state.Baltic = CreateFontIndirectW(&face);
        group.SetFont(state.Baltic);
    }

    // The radio buttons inside the group's frame, below its title.
    const int count = state.Languages->Count();
    const TRadioGrid grid = LanguageRadioGrid(count);
    // Margins inside the frame are 8 on each side, 18 above for the title and 6 below. The
    // divisions round down: a room of 107 for 5 rows gives 21 each and leaves 2 unused.
    constexpr int left = place.Left + 8;
    constexpr int top = place.Top + 18;
    constexpr int room = place.Height - 18 - 6;
    const int columnWidth = (place.Width - 16) / grid.Columns;
    const int rowHeight = room / grid.PerColumn;
    const int selected = InitialLanguageIndex(state.TextLanguage, *state.Languages);
    TRadioButton chosen;
    for (int i = 0; i < count; ++i) {
        const TRadioButton radio =
            TRadioButton::Create(At(dialog, left + grid.Column(i) * columnWidth, top + grid.Row(i) * rowHeight,
                                    columnWidth, rowHeight, Wide(LanguageName(state.Languages->Items(i)))));
        // One group that Tab enters once, at its first button.
        if (i == 0)
            radio.StartGroup();
        else
            radio.SetTabStop(false);
        if (i == selected) {
            radio.SetTicked(true);
            chosen = radio;
        }
        state.Radios.push_back(radio);
    }
    constexpr TRect ok = languagedialog::Ok;
    constexpr TRect cancel = languagedialog::Cancel;
    // WS_GROUP ends the radio group here, so the arrow keys stay among the languages instead of
    // running on to the buttons.
    TButton::Create(
        At(dialog, ok.Left, ok.Top, ok.Width, ok.Height, Wide(texts.Ok), BS_DEFPUSHBUTTON | WS_GROUP, IDOK));
    TButton::Create(
        At(dialog, cancel.Left, cancel.Top, cancel.Width, cancel.Height, Wide(texts.Cancel, charset), 0, IDCANCEL));
    // The arrow keys move among the languages from the one chosen; Enter is OK.
    chosen.Focus();
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null for messages that arrive before WM_INITDIALOG has stored the pointer, which is why
    // WM_DESTROY tests it.
    auto* state = reinterpret_cast<TState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        Build(dialog, *reinterpret_cast<TState*>(lParam));
        return FALSE; // the focus is set
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            // Radios and the language list share their indexes: if the third button is ticked, i
            // is 2 and the code is Items(2).
            for (std::size_t i = 0; i < state->Radios.size(); ++i)
                if (state->Radios[i].Ticked())
                    state->Chosen = state->Languages->Items(static_cast<int>(i));
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY:
        if (state && state->Baltic)
            DeleteObject(state->Baltic);
        return FALSE;
    default: return FALSE;
    }
}

} // namespace

std::uint8_t AskLanguageWin32(HWND owner, std::uint8_t textLanguage, const TLanguageList& languages)
{
    if (languages.Count() == 0)
        return 0;
    TState state{textLanguage, &languages};
    const INT_PTR result = RunDialog(owner, DialogProc, reinterpret_cast<LPARAM>(&state));
    return result == IDOK ? state.Chosen : 0;
}

} // namespace velmo
