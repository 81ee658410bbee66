/*
 * Builds edit controls from fixed styles and works them by sending messages to the held window,
 * which keeps all the state.
 */
#include "gui/win32/Edit.h"

#include <commctrl.h>

namespace velmo {

TEdit TEdit::Create(const TCreateArgs& args)
{
    return TEdit(Make(WC_EDITW, ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, args));
}

TEdit TEdit::CreateMultiLine(const TCreateArgs& args)
{
    return TEdit(Make(WC_EDITW, WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, WS_EX_CLIENTEDGE, args));
}

void TEdit::SelectAll() const
{
    // 0 to -1 means the whole text, whatever its length.
    SendMessageW(hwnd, EM_SETSEL, 0, -1);
}

std::size_t TEdit::Caret() const
{
    DWORD start = 0;
    // The pointer receives the full 32 bits; the returned value has only 16 for each end.
    SendMessageW(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    return start;
}

void TEdit::SetCaret(std::size_t at) const
{
    // Equal ends select nothing and leave only the caret.
    SendMessageW(hwnd, EM_SETSEL, at, static_cast<LPARAM>(at));
}

void TEdit::SetCueBanner(const std::wstring& text) const
{
    SendMessageW(hwnd, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

void TEdit::LimitText(int characters) const
{
    SendMessageW(hwnd, EM_LIMITTEXT, static_cast<WPARAM>(characters), 0);
}

} // namespace velmo
