#include "designer/win32/uRefusingBox.h"

#include "gui/win32/uControls.h"
#include "platform/win32/Win32Utf8.h"

#include <commctrl.h>

std::optional<std::string> TakeOrRefuse(HWND box, std::wstring& accepted, const TRefusal& refusal)
{
    static bool puttingBack = false;
    if (puttingBack)
        return std::nullopt;
    const std::wstring text = WindowText(box);
    std::string utf8 = platform::win32::WideToUtf8(text);
    const auto refused = refusal(utf8);
    if (!refused) {
        accepted = text;
        return utf8;
    }
    // The caret stays where the refused characters were typed.
    DWORD start = 0;
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    const std::size_t typed = text.size() > accepted.size() ? text.size() - accepted.size() : 0;
    puttingBack = true;
    SetWindowTextW(box, accepted.c_str());
    puttingBack = false;
    const DWORD caret = start >= typed ? start - static_cast<DWORD>(typed) : 0;
    SendMessageW(box, EM_SETSEL, caret, caret);
    const std::wstring message = platform::win32::Utf8ToWide(*refused);
    EDITBALLOONTIP balloon{sizeof balloon, L"", message.c_str(), TTI_NONE};
    SendMessageW(box, EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&balloon));
    MessageBeep(MB_OK);
    return std::nullopt;
}
