#include "gui/win32/uCommandEvents.h"

#include <cwchar>

void TCommandEvents::OnClick(HWND button, std::function<void()> handler)
{
    handlers[{button, BN_CLICKED}] = std::move(handler);
}

void TCommandEvents::OnToggle(HWND checkBox, std::function<void(bool ticked)> handler)
{
    handlers[{checkBox, BN_CLICKED}] = [checkBox, handler = std::move(handler)] {
        handler(SendMessageW(checkBox, BM_GETCHECK, 0, 0) == BST_CHECKED);
    };
}

void TCommandEvents::OnSelect(HWND list, std::function<void(int row)> handler)
{
    // A list box and a combo box tell the change by the same code and answer by their own message.
    wchar_t kind[32] = L"";
    GetClassNameW(list, kind, 32);
    const UINT ask = _wcsicmp(kind, L"ComboBox") == 0 ? CB_GETCURSEL : LB_GETCURSEL;
    static_assert(LBN_SELCHANGE == CBN_SELCHANGE);
    handlers[{list, LBN_SELCHANGE}] = [list, ask, handler = std::move(handler)] {
        handler(static_cast<int>(SendMessageW(list, ask, 0, 0)));
    };
}

void TCommandEvents::OnTextChange(HWND edit, std::function<void()> handler)
{
    handlers[{edit, EN_CHANGE}] = std::move(handler);
}

void TCommandEvents::Forget(HWND control)
{
    for (auto it = handlers.begin(); it != handlers.end();)
        it = it->first.first == control ? handlers.erase(it) : std::next(it);
}

bool TCommandEvents::Dispatch(HWND control, int code) const
{
    if (quiet > 0)
        return false;
    const auto found = handlers.find({control, code});
    if (found == handlers.end())
        return false;
    // The handler may give or drop handlers; it runs from a copy.
    const std::function<void()> handler = found->second;
    handler();
    return true;
}
