#pragma once
// The installer window of the Win32 front end: the start menu the end user sees, drawn with GDI
// from what the core decides (installer/core/uInstallerMenu.h), and the core's screen: message
// boxes, the language dialog and text measurement. Pixels of the core are at 96 dots per inch;
// the window scales them to the screen's.

#include "installer/core/uInstallerMenu.h"
#include "installer/core/uMenuKeyboard.h"
#include "installer/win32/uMenuAccessible.h"
#include "installer/win32/uWin32Text.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

class TPictures;
class TTaskbarWindow;

class TInstallerWindow : public IInstallerScreen, private IAccessibleMenu {
public:
    TInstallerWindow(HINSTANCE instance, TTaskbarWindow& owner, TPictures& pictures);
    ~TInstallerWindow() override;
    TInstallerWindow(const TInstallerWindow&) = delete;
    TInstallerWindow& operator=(const TInstallerWindow&) = delete;

    // Creates the window, runs the show sequence, shows the window and returns once it is closed.
    void ShowModal();

    // The core's screen.
    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& text) override;
    std::uint8_t AskLanguage(std::uint8_t textLanguage, const TLanguageList& languages) override;
    void CloseWindow() override;
    int TextWidth(const TFont& font, const std::string& text) override { return measure.TextWidth(font, text); }
    int TextHeight(const TFont& font) override { return measure.TextHeight(font); }

private:
    // What a screen reader asks of the menu.
    HWND MenuWindow() const override { return window; }
    HWND LanguageBox() const override { return combo; }
    int ButtonCount() const override { return static_cast<int>(places.size()); }
    std::wstring ButtonTitle(int button) const override;
    std::wstring ButtonHint(int button) const override;
    RECT ButtonRect(int button) const override;
    int FocusedButton() const override;
    int HighlightedButton() const override { return menu.Highlight().Highlighted(); }
    void FocusButton(int button) override { MoveFocus(button); }
    void PressButton(int button) override { Click(button); }

    // The menu's answer to a key; false when the key is the focused control's own.
    bool Key(TMenuKey key);
    // The keyboard focus to the language box (LanguageBoxFocus) or a button; a button takes the
    // highlight and shows the focus mark.
    void MoveFocus(int to);

    enum class TPart { None, Background, Frame, Disc, Caption, Bar };
    struct THit {
        int Button = -1;
        TPart Part = TPart::None;
    };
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

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    void FormShow();
    void FormClose();
    void ShowIcon();
    void FillLanguages();
    void ArrangeButtons();
    void LanguageChange();
    void UpdateTooltips(int button);
    void Apply(const THighlight::TChange& change);

    void Paint(HDC dc);
    void PaintButtonPanels(HDC dc, int button);
    void MakeFonts();
    void FreeFonts();
    void PlaceControls();

    THit HitTest(POINT point) const;
    void MouseMove(POINT point);
    void MouseDown(POINT point, bool left);
    void MouseUp(POINT point);
    void Click(int button);
    void InvalidateButton(int button);

    int Scale(int pixels) const { return MulDiv(pixels, dpi, 96); }
    RECT Scale(const TRect& rect) const;
    POINT Logical(LPARAM lParam) const;
    // Runs a handler, showing what it throws as the standard error report.
    template <typename F>
    void Guarded(F handler);

    HINSTANCE instance;
    TTaskbarWindow& owner;
    TPictures& pictures;
    HWND window = nullptr;
    HWND combo = nullptr;
    HWND tooltip = nullptr;
    TInstallerMenu menu;
    TTextMeasure measure;
    int dpi = 96;

    bool loaded = false;
    std::vector<TTitleLetter> letters;
    std::wstring copyright;
    TMenuLook look;
    std::vector<TPoint> places;
    std::vector<TShownButton> shown;
    THit pressed;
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
