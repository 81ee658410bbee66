/*
 * Registers tools with a tooltip window, which finds each again by its window and id. The small
 * builders fill in that pair the same way for adding and removing, so a tool is removed without
 * keeping its structure. Control and area tips show by themselves on hover; the tracked one shows
 * and hides only on request.
 */
#include "gui/win32/ToolTip.h"

#include <commctrl.h>

namespace velmo {

namespace {

constexpr UINT_PTR TrackedId = 1;

// The control's handle is the id and its parent the window, so the parent must be the same when
// the tool is removed. TTF_SUBCLASS lets the tip watch the mouse messages itself.
TTTOOLINFOW ControlTool(HWND control)
{
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetParent(control);
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    return tool;
}

TTTOOLINFOW AreaTool(HWND window, UINT_PTR id)
{
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = window;
    tool.uId = id;
    return tool;
}

TTTOOLINFOW TrackedTool(HWND tip)
{
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    // The owner given to Create is the tool's window, so it need not be stored.
    tool.hwnd = GetWindow(tip, GW_OWNER);
    tool.uId = TrackedId;
    return tool;
}

} // namespace

TToolTip TToolTip::Create(HWND owner, int maxWidth, DWORD style)
{
    const HWND tip =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | style, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, nullptr, nullptr);
    // Setting a width, even -1, also makes line breaks in a text start new lines.
    SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, maxWidth);
    return TToolTip(tip);
}

void TToolTip::AddControl(HWND control, const std::wstring& text) const
{
    // lpszText is not const; the copy need only last until the tip has taken its own.
    std::wstring copy = text;
    AddControl(control, copy.data());
}

void TToolTip::AddAskingControl(HWND control) const
{
    AddControl(control, LPSTR_TEXTCALLBACKW);
}

void TToolTip::AddControl(HWND control, wchar_t* text) const
{
    TTTOOLINFOW tool = ControlTool(control);
    tool.lpszText = text;
    SendMessageW(hwnd, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TToolTip::RemoveControl(HWND control) const
{
    TTTOOLINFOW tool = ControlTool(control);
    SendMessageW(hwnd, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TToolTip::AddArea(HWND window, UINT_PTR id, RECT area, const std::wstring& text) const
{
    TTTOOLINFOW tool = AreaTool(window, id);
    tool.rect = area;
    std::wstring copy = text;
    tool.lpszText = copy.data();
    SendMessageW(hwnd, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TToolTip::RemoveArea(HWND window, UINT_PTR id) const
{
    TTTOOLINFOW tool = AreaTool(window, id);
    SendMessageW(hwnd, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TToolTip::RemoveAll() const
{
    // Each round takes the tool at index 0, as the others move down when it is deleted.
    while (SendMessageW(hwnd, TTM_GETTOOLCOUNT, 0, 0) > 0) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        SendMessageW(hwnd, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool));
        SendMessageW(hwnd, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void TToolTip::ShowTracked(const std::wstring& text, POINT at) const
{
    TTTOOLINFOW tool = TrackedTool(hwnd);
    // The tracked tool is added on the first call and reused later. It is added only while the tip
    // has no tools, so tracking needs a tooltip window of its own.
    if (!SendMessageW(hwnd, TTM_GETTOOLCOUNT, 0, 0)) {
        tool.lpszText = const_cast<wchar_t*>(L"");
        SendMessageW(hwnd, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    tool.lpszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(hwnd, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    // The tip's own text too, for whatever reads windows' texts (screen readers, tests).
    SetWindowTextW(hwnd, text.c_str());
    // Text and place are set before activation, so the tip does not appear with its old ones.
    SendMessageW(hwnd, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
    SendMessageW(hwnd, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

void TToolTip::HideTracked() const
{
    TTTOOLINFOW tool = TrackedTool(hwnd);
    // The tool stays registered, ready for the next ShowTracked.
    SendMessageW(hwnd, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

} // namespace velmo
