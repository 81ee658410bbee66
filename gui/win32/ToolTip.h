#pragma once
// A tooltip window and its tools: the tips of controls, of areas of a window that draws its own
// parts, and one tracked tip the program shows where and when it wants.

#include "gui/win32/Control.h"

namespace velmo {

class TToolTip : public TControl {
public:
    using TControl::TControl;
    // A tip window over `owner`, always shown (also over an inactive window); `style` may add
    // TTS_NOPREFIX. Long tips wrap at `maxWidth` pixels; -1 keeps each line whole.
    static TToolTip Create(HWND owner, int maxWidth, DWORD style = 0);

    // The tip of a control, `text` copied.
    void AddControl(HWND control, const std::wstring& text) const;
    // The tip of a control whose owner is asked for the text each time it shows (TTN_GETDISPINFOW).
    void AddAskingControl(HWND control) const;
    void RemoveControl(HWND control) const;

    // The tip of `area` of `window`'s client area, named by `id`.
    void AddArea(HWND window, UINT_PTR id, RECT area, const std::wstring& text) const;
    void RemoveArea(HWND window, UINT_PTR id) const;
    void RemoveAll() const;

    // The one tracked tool: `text` shown with its top left corner at `at` (screen pixels), and
    // hidden again.
    void ShowTracked(const std::wstring& text, POINT at) const;
    void HideTracked() const;

private:
    void AddControl(HWND control, wchar_t* text) const;
};

} // namespace velmo
