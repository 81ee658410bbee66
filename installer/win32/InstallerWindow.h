#pragma once
// The installer window of the Win32 front end: the start menu the end user sees, drawn with GDI
// from what the core decides (installer/core/InstallerMenu.h), and the core's screen: message
// boxes, the language dialog and text measurement. Pixels of the core are at 96 dots per inch;
// the window scales them to the screen's.

#include "gui/win32/CommandEvents.h"
#include "gui/win32/Dpi.h"
#include "gui/win32/Lists.h"
#include "gui/win32/ToolTip.h"
#include "gui/win32/Window.h"
#include "installer/core/InstallerMenu.h"
#include "installer/core/MenuKeyboard.h"
#include "installer/core/MenuMouse.h"
#include "installer/win32/MenuAccessible.h"
#include "installer/win32/Text.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace velmo {

class TPictures;

class TInstallerWindow : private TMessageTarget {
public:
    // `owner` is Setup.exe's task bar window, which takes the product's icon, or, for the
    // designer's preview (`source` in designer mode), the designer's window, disabled meanwhile.
    TInstallerWindow(HINSTANCE instance, HWND owner, TPictures& pictures, TProjectSettings& project,
                     platform::IPlatform& system, TProjectSource source = {});
    ~TInstallerWindow();
    TInstallerWindow(const TInstallerWindow&) = delete;
    TInstallerWindow& operator=(const TInstallerWindow&) = delete;

    // Creates the window, runs the show sequence, shows the window and returns once it is closed.
    void ShowModal();

private:
    // What a screen reader asks of the menu.
    TAccessibleMenu AccessibleMenu();
    // The button with the keyboard focus, or LanguageBoxFocus.
    int FocusedButton() const;
    // A button's frame in screen pixels.
    RECT ScreenRect(int button) const;

    // The menu's answer to a key; false when the key is the focused control's own.
    bool Key(TMenuKey key);
    // The keyboard focus to the language box (LanguageBoxFocus) or a button; a button takes the
    // highlight and shows the focus mark.
    void MoveFocus(int to);

    // What a button shows now.
    struct TShownButton {
        std::wstring Title;
        std::wstring TitleTip; // the title's tooltip: its hint, or the action word once highlighted
        std::wstring Hint;     // the hint, as a screen reader describes the button
        std::wstring LampTip;  // the lamp's tooltip once highlighted
        std::uint8_t Charset = 1;
        int TitleTop = 0;
        int TitleHeight = 0;
    };

    LRESULT Message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;

    void FormShow();
    void FormClose();
    void ShowIcon();
    void FillLanguages();
    void ArrangeButtons();
    void LanguageChange();
    void UpdateTooltips(int button);
    void Apply(const THighlight::TChange& change);

    // The core's screens: message boxes over this window, the language dialog, closing it.
    TInstallerScreen Screen();
    TMenuScreen MenuScreen();

    void Paint(HDC dc);
    void PaintButtonPanels(HDC dc, int button);
    void MakeFonts();
    void FreeFonts();
    void PlaceControls();

    TMenuHit HitTest(POINT point) const;
    void MouseMove(POINT point);
    void MouseDown(POINT point, bool left);
    void MouseUp(POINT point, bool left);
    void Act(const TMouseAnswer& answer);
    void Click(int button);
    void InvalidateButton(int button);

    int Scale(int pixels) const { return Scaled(pixels, dpi); }
    RECT Scale(const TRect& rect) const;
    POINT Logical(LPARAM lParam) const;
    // Runs a handler, showing what it throws as the standard error report.
    template <typename F>
    void Guarded(F handler);

    HINSTANCE instance;
    HWND owner;
    TProjectSource source;
    TPictures& pictures;
    HWND window = nullptr;
    TComboBox combo; // the language box
    TToolTip tooltip;
    TCommandEvents events;
    TInstallerMenu menu;
    TTextMeasure measure = Win32TextMeasure();
    int dpi = 96;

    bool loaded = false;
    std::vector<TTitleLetter> letters;
    std::wstring copyright;
    TMenuLook look;
    std::vector<TPoint> places;
    std::vector<TShownButton> shown;
    TMenuMouse mouse;
    int focus = LanguageBoxFocus; // the button that has the focus while the window has it
    TMenuAccessible* accessible = nullptr;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;

    HFONT windowFont = nullptr;
    HFONT makerFont = nullptr;
    HFONT titleFont = nullptr;
    HFONT captionFont = nullptr;
    HFONT balticCaptionFont = nullptr;
};

} // namespace velmo
