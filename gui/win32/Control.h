#pragma once
// A Win32 control as a small typed value: the handle of a child window with what every control
// answers (its text, its state, its place and font). Each kind of control (Edit.h, Buttons.h,
// Lists.h, Tabs.h, Statics.h, ProgressBar.h) is made from a TCreateArgs and adds the typed
// accessors of its kind, so that no caller sends a control's raw messages. The window that holds a
// control owns it, as Windows has its parent destroy it; the value only names it.

#include <windows.h>

#include <string>

namespace velmo {

// How a control is made: where, in what, and with what text. Its kind adds its class and styles.
struct TCreateArgs {
    HWND Parent = nullptr;
    RECT Place{}; // left, top, right, bottom at 96 dpi, in the parent's client area
    int Dpi = 96;
    HFONT Font = nullptr;
    std::wstring Text{};
    DWORD Style = 0; // added to the kind's own
    int Id = 0;      // the identifier WM_COMMAND carries (IDOK, IDCANCEL for a dialog's answers)
    bool Visible = true;
};

class TControl {
public:
    TControl() = default;
    explicit TControl(HWND handle) : hwnd(handle) {}

    HWND Handle() const { return hwnd; }
    explicit operator bool() const { return hwnd != nullptr; }

    std::wstring Text() const;
    void SetText(const std::wstring& text) const;
    bool Enabled() const { return IsWindowEnabled(hwnd) != FALSE; }
    void SetEnabled(bool enabled) const { EnableWindow(hwnd, enabled); }
    void SetVisible(bool visible) const { ShowWindow(hwnd, visible ? SW_SHOW : SW_HIDE); }
    // Takes `font` and draws itself again.
    void SetFont(HFONT font) const;
    // Places the control at `place` (96 dpi, in its parent) scaled to `dpi`.
    void Place(RECT place, int dpi) const;
    void Focus() const { SetFocus(hwnd); }
    // Whether Tab stops at it.
    void SetTabStop(bool stops) const;
    // Makes it the first of a group of controls that the arrow keys move within.
    void StartGroup() const;
    // Destroys the window and forgets it.
    void Destroy();

    // Every window is a control; a kind says whether a window is one of its own.
    static bool Is(HWND window) { return window != nullptr; }

protected:
    // Makes a child window of `className` with the kind's `style` and `exStyle`, and the args'.
    static HWND Make(const wchar_t* className, DWORD style, DWORD exStyle, const TCreateArgs& args);
    // Whether `window` is of the system class `className`.
    static bool OfClass(HWND window, const wchar_t* className);

    HWND hwnd = nullptr;
};

} // namespace velmo
