/*
 * Builds a dialog template in memory, word by word in the order Windows reads it, and runs a modal
 * dialog from it. The template holds no controls, so the dialog procedure has to create them.
 */
#include "gui/win32/DialogTemplate.h"

namespace velmo {

std::vector<WORD> EmptyDialogTemplate()
{
    std::vector<WORD> words;
    // A DWORD lies in memory with its low word first.
    auto add = [&](DWORD value) {
        words.push_back(LOWORD(value));
        words.push_back(HIWORD(value));
    };
    add(DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU); // style
    add(0);                                                                           // extended style
    words.push_back(0);                                                               // no controls
    for (int i = 0; i < 4; ++i)
        words.push_back(0); // x, y, cx, cy: set when built
    words.push_back(0);     // no menu
    words.push_back(0);     // the standard dialog class
    words.push_back(0);     // no title yet
    // Size and face name are read only because the style has DS_SETFONT; the two must stay
    // together.
    words.push_back(8);     // 8 points
    for (const wchar_t* c = L"MS Shell Dlg"; *c; ++c)
        words.push_back(static_cast<WORD>(*c));
    words.push_back(0);
    return words;
}

INT_PTR RunDialog(HWND owner, DLGPROC procedure, LPARAM parameter)
{
    // The buffer outlives the dialog, as the call below returns only when the dialog has ended.
    const std::vector<WORD> dialog = EmptyDialogTemplate();
    return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(dialog.data()), owner,
                                   procedure, parameter);
}

// The font belongs to the dialog, so callers must not delete it.
HFONT DialogFontOf(HWND dialog)
{
    return reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
}

} // namespace velmo
