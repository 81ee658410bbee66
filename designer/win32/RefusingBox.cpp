#include "designer/win32/RefusingBox.h"

#include "designer/core/DesignerFields.h"
#include "gui/win32/ToolTip.h"
#include "platform/win32/Utf8.h"

#include <commctrl.h>

#include <algorithm>

namespace velmo {

namespace {

constexpr UINT ShownFor = 8000; // milliseconds
TToolTip tip;                   // one tip for the program: one box is typed into at a time

void CALLBACK HideTip(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    if (IsWindow(tip.Handle()))
        tip.HideTracked();
}

// Shows `message` beneath `box` for a few seconds.
void ShowRefusal(const TEdit& box, const std::wstring& message)
{
    const HWND owner = GetAncestor(box.Handle(), GA_ROOT);
    if (IsWindow(tip.Handle()) && GetWindow(tip.Handle(), GW_OWNER) != owner)
        tip.Destroy();
    if (!IsWindow(tip.Handle()))
        tip = TToolTip::Create(owner, 400, TTS_NOPREFIX);
    RECT place;
    GetWindowRect(box.Handle(), &place);
    tip.ShowTracked(message, POINT{place.left, place.bottom + 2});
    SetTimer(nullptr, 0, ShownFor, HideTip);
}

} // namespace

std::optional<std::string> TakeOrRefuse(const TEdit& box, std::wstring& accepted, const TRefusal& refusal)
{
    static bool puttingBack = false;
    if (puttingBack)
        return std::nullopt;
    const std::wstring text = box.Text();
    const std::string utf8 = platform::win32::WideToUtf8(text);
    if (!refusal(utf8)) {
        accepted = text;
        return utf8;
    }
    // What can be stored is taken, the rest named.
    const TStorablePart part = StorablePart(utf8, refusal);
    const std::wstring kept = refusal(part.Kept) ? accepted : platform::win32::Utf8ToWide(part.Kept);
    // The caret stays after what was typed, less what was left out.
    const std::size_t start = box.Caret();
    const std::size_t dropped = text.size() > kept.size() ? text.size() - kept.size() : 0;
    puttingBack = true;
    box.SetText(kept);
    puttingBack = false;
    box.SetCaret(std::min(start >= dropped ? start - dropped : 0, kept.size()));
    ShowRefusal(box, platform::win32::Utf8ToWide(part.Message));
    MessageBeep(MB_OK);
    if (kept == accepted)
        return std::nullopt; // all of it was refused: nothing changed
    accepted = kept;
    return platform::win32::WideToUtf8(kept);
}

} // namespace velmo
