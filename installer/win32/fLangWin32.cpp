/*
 * Asks the user for one language of a list in a modal dialog and returns its code.
 * AskLanguageWin32 keeps a TState on its stack and hands its address to the dialog, where
 * WM_INITDIALOG stores it and Build creates the controls from it. OK writes the choice back into
 * the same state before the dialog ends.
 */
#include "installer/win32/fLangWin32.h"

#include "gui/win32/uDialogTemplate.h"
#include "gui/win32/uDpi.h"
#include "installer/core/uLanguageDialog.h"
#include "installer/win32/uWin32Text.h"
#include "project/uInstallerTexts.h"

namespace {

// Radio button i has the id FirstRadio + i, where i is the language's position in the list; the OK
// handler relies on this to get back from a checked button to its language.
constexpr int FirstRadio = 1000;
constexpr int GroupId = 999;

// Shared by the caller and the dialog procedure. The first two fields are the input; chosen stays
// 0 until OK finds a checked button, and baltic stays null unless Build makes that font.
struct TState {
    std::uint8_t textLanguage;
    const TLanguageList* languages;
    std::uint8_t chosen = 0;
    HFONT baltic = nullptr;
};

int Scaled(HWND dialog, int pixels)
{
    return ::Scaled(pixels, DpiOf(dialog));
}

// Position and size are given in unscaled layout pixels. A new control starts with the system
// font, so it is sent the dialog's own.
HWND AddControl(HWND dialog, const wchar_t* kind, const std::wstring& text, DWORD style, int id, int x, int y,
                int width, int height)
{
    HWND control = CreateWindowExW(0, kind, text.c_str(), WS_CHILD | WS_VISIBLE | style, Scaled(dialog, x),
                                   Scaled(dialog, y), Scaled(dialog, width), Scaled(dialog, height), dialog,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    SendMessageW(control, WM_SETFONT, SendMessageW(dialog, WM_GETFONT, 0, 0), TRUE);
    return control;
}

void Build(HWND dialog, TState& state)
{
    const TLanguageDialogTexts texts = LanguageDialogTexts(state.textLanguage);
    const std::uint8_t charset = texts.charset;
    SetWindowTextW(dialog, Wide(texts.caption, charset).c_str());

    // The client area, centred on the screen.
    RECT frame{0, 0, Scaled(dialog, languagedialog::ClientWidth), Scaled(dialog, languagedialog::ClientHeight)};
    // The rectangle grows outwards from the client area, so left and top may become negative and
    // the window's size is the difference. For instance, {0, 0, 300, 200} could become {-3, -26,
    // 303, 203}, a window of 306 by 229.
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, SWP_NOZORDER);

    constexpr TRect place = languagedialog::Group;
    HWND group = AddControl(dialog, L"BUTTON", Wide(texts.group, charset), BS_GROUPBOX, GroupId, place.Left, place.Top,
                            place.Width, place.Height);
    if (charset != DefaultCharset) {
        // The Polish texts need the Baltic character set.
        LOGFONTW face{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)), sizeof face, &face);
        face.lfCharSet = charset;
        // A copy of the dialog's font in which only the character set differs. The control does
        // not take ownership of it; WM_DESTROY deletes it.
        state.baltic = CreateFontIndirectW(&face);
        SendMessageW(group, WM_SETFONT, reinterpret_cast<WPARAM>(state.baltic), TRUE);
    }

    // The radio buttons inside the group's frame, below its title.
    const int count = state.languages->Count();
    // The caller has already turned away an empty list, so there is at least one language to lay
    // out.
    const TRadioGrid grid = LanguageRadioGrid(count);
    constexpr int left = place.Left + 8;
    constexpr int top = place.Top + 18;
    constexpr int room = place.Height - 18 - 6;
    // The 16 is the left margin of 8 and the same on the right. With a group 216 wide and two
    // columns, each column gets (216 - 16) / 2 = 100 pixels; a remainder is dropped.
    const int columnWidth = (place.Width - 16) / grid.columns;
    const int rowHeight = room / grid.perColumn;
    const int selected = InitialLanguageIndex(state.textLanguage, *state.languages);
    HWND chosen = nullptr;
    for (int i = 0; i < count; ++i) {
        // WS_GROUP on the first radio button opens the group and the same style on OK closes it.
        // Without these limits, checking a language or moving with the arrow keys would not stay
        // among the languages.
        const DWORD style = BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0);
        HWND radio =
            AddControl(dialog, L"BUTTON", Wide(LanguageName(state.languages->Items(i))), style, FirstRadio + i,
                       left + grid.Column(i) * columnWidth, top + grid.Row(i) * rowHeight, columnWidth, rowHeight);
        if (i == selected) {
            SendMessageW(radio, BM_SETCHECK, BST_CHECKED, 0);
            chosen = radio;
        }
    }
    constexpr TRect ok = languagedialog::Ok;
    constexpr TRect cancel = languagedialog::Cancel;
    AddControl(dialog, L"BUTTON", Wide(texts.ok), BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK, ok.Left, ok.Top,
               ok.Width, ok.Height);
    AddControl(dialog, L"BUTTON", Wide(texts.cancel, charset), BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, cancel.Left,
               cancel.Top, cancel.Width, cancel.Height);
    // The arrow keys move among the languages from the one chosen; Enter is OK.
    SetFocus(chosen);
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_INITDIALOG has stored the pointer; a dialog receives some messages, such as
    // WM_SETFONT, before that one.
    auto* state = reinterpret_cast<TState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        // Stored before Build, because creating controls and moving the focus can already send
        // messages to this procedure.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        Build(dialog, *reinterpret_cast<TState*>(lParam));
        return FALSE; // the focus is set
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            for (int i = 0; i < state->languages->Count(); ++i)
                if (IsDlgButtonChecked(dialog, FirstRadio + i) == BST_CHECKED)
                    state->chosen = state->languages->Items(i);
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        // The dialog manager also sends IDCANCEL for the Escape key and the close box, so they end
        // here too.
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY:
        if (state && state->baltic)
            DeleteObject(state->baltic);
        return FALSE;
    default: return FALSE;
    }
}

} // namespace

// Returns 0 both for an empty list, without showing a dialog, and for a cancelled one.
std::uint8_t AskLanguageWin32(HWND owner, std::uint8_t textLanguage, const TLanguageList& languages)
{
    if (languages.Count() == 0)
        return 0;
    TState state{textLanguage, &languages};
    const INT_PTR result = RunDialog(owner, DialogProc, reinterpret_cast<LPARAM>(&state));
    return result == IDOK ? state.chosen : 0;
}
