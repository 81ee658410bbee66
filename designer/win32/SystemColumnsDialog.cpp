/*
 * Runs a modal dialog on a working copy of the caller's form and writes the copy back when the
 * dialog ends with OK. The copy lies in a TDialog on the caller's stack; its address goes through
 * RunDialog to WM_INITDIALOG, where Build fills the window and ties the list's tick handler to
 * that same copy. A tick is put to TickSystemRow, which decides on it and is given the means to
 * ask or tell the user, so the form stays the authority and the list follows it.
 */
#include "designer/win32/SystemColumnsDialog.h"

#include "designer/core/DesignerCommands.h"
#include "designer/core/DesignerLayout.h"
#include "designer/win32/ControlTable.h"
#include "gui/win32/Buttons.h"
#include "gui/win32/CheckList.h"
#include "gui/win32/DialogTemplate.h"
#include "gui/win32/Dpi.h"
#include "gui/win32/Window.h"
#include "platform/win32/Utf8.h"

#include <string>
#include <vector>

namespace velmo {

namespace {

struct TDialog {
    TSystemColumnsForm Form; // the ticks as the user leaves them
    TControlTable Controls;
};

std::vector<bool> TicksOf(const TSystemColumnsForm& form)
{
    std::vector<bool> ticks;
    for (const auto& row : form.Rows)
        ticks.push_back(row.Ticked);
    return ticks;
}

std::vector<std::wstring> NamesOf(const TSystemColumnsForm& form)
{
    std::vector<std::wstring> names;
    for (const auto& row : form.Rows)
        names.push_back(platform::win32::Utf8ToWide(row.Name));
    return names;
}

void Build(HWND dialog, TDialog& state)
{
    const int dpi = DpiOf(dialog);
    SetWindowTextW(dialog, platform::win32::Utf8ToWide(SystemColumnsCaption).c_str());
    CentreWithClientSize(dialog, Scaled(designerlayout::SystemsWidth, dpi), Scaled(designerlayout::SystemsHeight, dpi),
                         true);
    const HFONT font = DialogFontOf(dialog);
    state.Controls.Build(dialog, SystemColumnsControls(), dpi, font, font);
    // OK answers Enter, Cancel Escape.
    const auto ok = state.Controls.Get<TButton>("btnSystemsOk");
    ok.SetCommandId(IDOK);
    ok.SetDefault(true);
    state.Controls.Get<TButton>("btnSystemsCancel").SetCommandId(IDCANCEL);

    const auto list = state.Controls.Get<TCheckList>("chklbxSystems");
    list.SetRowHeight(Scaled(designerlayout::CheckListRowHeight, dpi));
    list.SetRows(NamesOf(state.Form), TicksOf(state.Form));
    // The state is held by reference, which lasts because RunDialog returns before the TDialog on
    // the caller's stack goes. The two handles are locals of Build and so are copied.
    list.OnTick([dialog, list, &state](int row, bool ticked) {
        const auto caption = platform::win32::Utf8ToWide(DesignerCaption);
        const auto ask = [&](const std::string& text) {
            // No is the default button, so Enter alone does not confirm.
            return MessageBoxW(dialog, platform::win32::Utf8ToWide(text).c_str(), caption.c_str(),
                               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
        };
        const auto tell = [&](const std::string& text) {
            MessageBoxW(dialog, platform::win32::Utf8ToWide(text).c_str(), caption.c_str(), MB_OK | MB_ICONWARNING);
        };
        // A result that differs from the tick asked for means the form holds something else.
        // Ticking a row and getting false back, for example, fills the list again from the form,
        // so that the box does not stay ticked against it.
        if (TickSystemRow(state.Form, row, ticked, ask, tell) != ticked)
            list.SetRows(NamesOf(state.Form), TicksOf(state.Form));
    });
    list.Focus();
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        Build(dialog, *reinterpret_cast<TDialog*>(lParam));
        return FALSE; // the focus is set: on the list
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

} // namespace

bool EditSystemColumnsWin32(HWND owner, TSystemColumnsForm& form)
{
    TDialog state{form, {}};
    // The edits went to the copy, so any other result leaves the caller's form as it was.
    if (RunDialog(owner, DialogProc, reinterpret_cast<LPARAM>(&state)) != IDOK)
        return false;
    form = state.Form;
    return true;
}

} // namespace velmo
