#include "designer/win32/uRefusingBox.h"

#include "designer/core/uDesignerFields.h"
#include "gui/win32/uControls.h"
#include "platform/win32/Win32Utf8.h"

#include <commctrl.h>

#include <algorithm>

namespace {

constexpr UINT ShownFor = 8000; // milliseconds
HWND tip = nullptr;             // one tip for the program: one box is typed into at a time

void CALLBACK HideTip(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    if (IsWindow(tip))
        SendMessageW(tip, TTM_TRACKACTIVATE, FALSE, 0);
}

TOOLINFOW Tool(HWND owner)
{
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = owner;
    tool.uId = 1;
    return tool;
}

// Shows `message` beneath `box` for a few seconds.
void ShowRefusal(HWND box, const std::wstring& message)
{
    const HWND owner = GetAncestor(box, GA_ROOT);
    if (IsWindow(tip) && GetWindow(tip, GW_OWNER) != owner)
        DestroyWindow(tip);
    if (!IsWindow(tip)) {
        tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0,
                              0, owner, nullptr, nullptr, nullptr);
        SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 400);
        TOOLINFOW tool = Tool(owner);
        tool.lpszText = const_cast<wchar_t*>(L"");
        SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    TOOLINFOW tool = Tool(owner);
    tool.lpszText = const_cast<wchar_t*>(message.c_str());
    SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    // The tip's own text too, for whatever reads windows' texts (screen readers, tests).
    SetWindowTextW(tip, message.c_str());
    RECT place;
    GetWindowRect(box, &place);
    SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(place.left, place.bottom + 2));
    SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    SetTimer(nullptr, 0, ShownFor, HideTip);
}

} // namespace

std::optional<std::string> TakeOrRefuse(HWND box, std::wstring& accepted, const TRefusal& refusal)
{
    static bool puttingBack = false;
    if (puttingBack)
        return std::nullopt;
    const std::wstring text = WindowText(box);
    const std::string utf8 = platform::win32::WideToUtf8(text);
    if (!refusal(utf8)) {
        accepted = text;
        return utf8;
    }
    // What can be stored is taken, the rest named.
    const TStorablePart part = StorablePart(utf8, refusal);
    const std::wstring kept = refusal(part.Kept) ? accepted : platform::win32::Utf8ToWide(part.Kept);
    // The caret stays after what was typed, less what was left out.
    DWORD start = 0;
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    const std::size_t dropped = text.size() > kept.size() ? text.size() - kept.size() : 0;
    puttingBack = true;
    SetWindowTextW(box, kept.c_str());
    puttingBack = false;
    const DWORD caret =
        std::min<DWORD>(start >= dropped ? start - static_cast<DWORD>(dropped) : 0, static_cast<DWORD>(kept.size()));
    SendMessageW(box, EM_SETSEL, caret, caret);
    ShowRefusal(box, platform::win32::Utf8ToWide(part.Message));
    MessageBeep(MB_OK);
    if (kept == accepted)
        return std::nullopt; // all of it was refused: nothing changed
    accepted = kept;
    return platform::win32::WideToUtf8(kept);
}
