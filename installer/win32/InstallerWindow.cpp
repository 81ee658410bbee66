/*
 * Runs the installer's main window on Win32: it paints the menu buttons itself and asks the menu
 * object what they say and do. ShowModal creates the window, has FormShow load the project and
 * then runs the message loop; Message turns input into hit tests and keys, whose answers go
 * through Act, MoveFocus and Click. Positions are kept in units of 96 dpi, scaled for drawing and
 * converted back for the mouse. The button places and their shown texts are two lists with the
 * same indices, so ArrangeButtons must run before LanguageChange.
 */
#include "installer/win32/InstallerWindow.h"
#include "gui/Guarded.h"
#include "gui/win32/Dpi.h"
#include "gui/win32/MessageLoop.h"
#include "platform/win32/Utf8.h"

#include "installer/core/LanguageDialog.h"
#include "installer/win32/LanguageDialog.h"
#include "installer/win32/Pictures.h"
#include "platform/Platform.h"
#include "project/Globals.h"
#include "project/IconNames.h"
#include "project/MessageText.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <exception>

namespace velmo {

namespace {

const wchar_t* const ClassName = L"VelmoInstallerWindow";
const std::wstring Caption = platform::win32::Utf8ToWide(InstallerCaption);
const std::wstring ProgramName = platform::win32::Utf8ToWide(InstallerProgramName);

COLORREF Rgb(const TRgb& color)
{
    return RGB(color.R, color.G, color.B);
}

// The stock DC brush takes its colour from the device context, so no brush has to be created and
// deleted for each fill.
void Fill(HDC dc, const RECT& rect, COLORREF color)
{
    SetDCBrushColor(dc, color);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

} // namespace

// The look starts as LookOf(false) and is what Paint uses until FormShow has loaded a project, or
// for good when loading fails.
TInstallerWindow::TInstallerWindow(HINSTANCE module, HWND ownerWindow, TPictures& art, TProjectSettings& project,
                                   platform::IPlatform& system, TProjectSource from)
    : instance(module), owner(ownerWindow), source(std::move(from)), pictures(art), menu(project, system),
      look(LookOf(false))
{}

TInstallerWindow::~TInstallerWindow()
{
    // The window goes first, while the fonts and icons it uses still exist. WM_DESTROY clears the
    // handle, so a window that was already closed is not destroyed twice.
    if (window)
        DestroyWindow(window);
    FreeFonts();
    if (bigIcon)
        DestroyIcon(bigIcon);
    if (smallIcon)
        DestroyIcon(smallIcon);
}

template <typename F>
void TInstallerWindow::Guarded(F handler)
{
    // The qualified name reaches the free function; inside this member a plain Guarded would find
    // the member itself.
    velmo::Guarded(handler, [this](const char* text) {
        MessageBoxW(window, platform::win32::Utf8ToWide(text).c_str(), ProgramName.c_str(), MB_ICONERROR | MB_OK);
    });
}

void TInstallerWindow::ShowModal()
{
    // A double-click arrives as such, and is taken as one click.
    RegisterTargetClass(instance, {ClassName, CS_DBLCLKS});
    const DWORD style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    window = CreateTargetWindow(*this, instance, ClassName, 0, style, Caption.c_str(), {}, owner);
    // The order matters from here: the dpi is read from the created window, the fonts are made for
    // that dpi, and PlaceControls hands one of them to the language box.
    dpi = DpiOf(window);
    MakeFonts();
    combo = TComboBox::Create({window});
    events.OnSelect(combo, [this](int) { LanguageChange(); });
    tooltip = TToolTip::Create(window, -1);
    PlaceControls();

    // A failure while loading is shown in a message box and the window still opens, with whatever
    // was set up before it.
    Guarded([this] { FormShow(); });
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);

    combo.Focus();
    // The preview blocks the designer by disabling its window; WM_CLOSE and WM_DESTROY enable it
    // again. Outside the designer the owner stays enabled.
    if (source.DesignerMode)
        EnableWindow(owner, FALSE);

    // Tab and Shift+Tab go round the language box and the drawn buttons, which the dialog
    // navigation does not know.
    RunWindowLoop(window, nullptr, [this](const MSG& message) {
        // GetKeyState is negative while the key is held, which tells Shift+Tab from Tab. Keys
        // meant for a window outside this one are not taken.
        return message.message == WM_KEYDOWN && message.wParam == VK_TAB &&
               (message.hwnd == window || IsChild(window, message.hwnd)) &&
               Key(GetKeyState(VK_SHIFT) < 0 ? TMenuKey::BackTab : TMenuKey::Tab);
    });
}

void TInstallerWindow::PlaceControls()
{
    // The client area of 646 x 442, centred on the screen.
    CentreWithClientSize(window, Scale(layout::ClientWidth), Scale(layout::ClientHeight));

    const RECT box = Scale(layout::LanguageBox);
    SetWindowPos(combo.Handle(), nullptr, box.left, box.top, box.right - box.left, Scale(200),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    combo.SetFont(windowFont);
    combo.SetRowHeight(Scale(layout::LanguageRowHeight));
}

// Makes the fonts anew for the current dpi, so it must run again after the dpi changes. The title
// font depends on the project and is left null until one is loaded.
void TInstallerWindow::MakeFonts()
{
    FreeFonts();
    windowFont = MakeFont(WindowFont(), dpi);
    makerFont = MakeFont(MakerLineFont(), dpi);
    captionFont = MakeFont(CaptionFont(), dpi);
    TFont baltic = CaptionFont();
    baltic.Charset = BalticCharset;
    balticCaptionFont = MakeFont(baltic, dpi);
    if (loaded)
        titleFont = MakeFont(menu.Project().TitleFont, dpi);
}

void TInstallerWindow::FreeFonts()
{
    // Each handle is cleared after it is deleted, so a repeated call deletes nothing twice.
    for (HFONT* font : {&windowFont, &makerFont, &titleFont, &captionFont, &balticCaptionFont}) {
        if (*font)
            DeleteObject(*font);
        *font = nullptr;
    }
}

// --- The show sequence ------------------------------------------------------------------------

void TInstallerWindow::FormShow()
{
    loaded = menu.LoadProject(source, Screen());
    if (!loaded)
        return;
    letters = menu.TitleLetters(measure);
    // MakeFonts ran before the project was loaded and left this font out, so it is made here; at a
    // later dpi change MakeFonts makes it with the others.
    titleFont = MakeFont(menu.Project().TitleFont, dpi);
    copyright = Wide(menu.CopyrightLine());
    ShowIcon();
    FillLanguages();
    // The row is selected before LanguageChange, which reads the selection, and ArrangeButtons
    // makes the entries that LanguageChange fills with titles and hints.
    combo.Select(menu.InitialRow(combo.Count()));
    ArrangeButtons();
    LanguageChange();
    menu.AddRunEntry();
    look = menu.Look();
    InvalidateRect(window, nullptr, FALSE);
}

void TInstallerWindow::FormClose()
{
    Apply(menu.Highlight().End());
    menu.Close();
}

void TInstallerWindow::ShowIcon()
{
    if (bigIcon)
        DestroyIcon(bigIcon);
    if (smallIcon)
        DestroyIcon(smallIcon);
    // If the name is not found both handles stay null, and WM_SETICON with null takes the window's
    // icon away.
    bigIcon = smallIcon = nullptr;
    // The name must match a catalogue entry exactly, letter case included.
    const auto entry = std::find(IconNames.begin(), IconNames.end(), menu.IconName());
    if (entry != IconNames.end()) {
        // The resource number is the first one plus the position in the list, so the fourth name
        // uses FirstIconResource + 3. The order of IconNames and the numbering of the icon
        // resources must therefore stay in step.
        const auto resource = MAKEINTRESOURCEW(FirstIconResource + (entry - IconNames.begin()));
        // Loaded without LR_SHARED, the icons belong to this object and must be destroyed by it,
        // here on a reload or in the destructor.
        bigIcon = static_cast<HICON>(
            LoadImageW(instance, resource, IMAGE_ICON, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
        smallIcon = static_cast<HICON>(LoadImageW(instance, resource, IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                  GetSystemMetrics(SM_CYSMICON), 0));
    }
    // Setup.exe's task bar window shows the product's icon; the designer keeps its own.
    if (!source.DesignerMode) {
        SendMessageW(owner, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon));
        SendMessageW(owner, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
    }
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
}

void TInstallerWindow::FillLanguages()
{
    std::vector<std::wstring> rows;
    for (const std::string& name : menu.LanguageRows())
        rows.push_back(Wide(name));
    combo.SetRows(rows);
}

void TInstallerWindow::ArrangeButtons()
{
    // The highlight ends while the old places are still there, because Apply finds the area to
    // repaint by the button's index in them.
    Apply(menu.Highlight().End());
    focus = LanguageBoxFocus;
    // The tools of the buttons placed before.
    tooltip.RemoveAll();
    places = menu.ArrangeButtons();
    // This drops the titles, hints and tips of all buttons, so LanguageChange has to follow;
    // FormShow and WM_DPICHANGED both call it next.
    shown.assign(places.size(), TShownButton{});
    for (std::size_t i = 0; i < places.size(); ++i)
        UpdateTooltips(static_cast<int>(i));
    InvalidateRect(window, nullptr, FALSE);
}

void TInstallerWindow::LanguageChange()
{
    const int row = combo.Selected();
    if (row < 0)
        return;
    // The answer has one entry per button. An empty entry leaves that button with the texts it
    // had, and an empty hint keeps the earlier hint and tooltip. The loop stops at the shorter
    // list, so it does not run past the shown buttons.
    const auto faces = menu.ChangeLanguage(row, measure);
    for (std::size_t i = 0; i < faces.size() && i < shown.size(); ++i) {
        if (!faces[i])
            continue;
        TShownButton& button = shown[i];
        button.Title = Wide(faces[i]->Title, faces[i]->Charset);
        button.Charset = faces[i]->Charset;
        button.TitleTop = faces[i]->TitleTop;
        button.TitleHeight = faces[i]->TitleHeight;
        if (!faces[i]->Hint.empty())
            button.TitleTip = button.Hint = Wide(faces[i]->Hint, faces[i]->Charset);
        UpdateTooltips(static_cast<int>(i));
    }
    InvalidateRect(window, nullptr, FALSE);
}

void TInstallerWindow::UpdateTooltips(int button)
{
    // A tool only while there is something to tell: an empty tip would show as an empty box.
    const TButtonParts parts = PartsOf(places[static_cast<std::size_t>(button)]);
    // The lamp's position is relative to its disc, so the disc's corner is added to get window
    // coordinates.
    const TRect lamp{parts.Disc.Left + parts.Lamp.Left, parts.Disc.Top + parts.Lamp.Top, parts.Lamp.Width,
                     parts.Lamp.Height};
    const TShownButton& face = shown[static_cast<std::size_t>(button)];
    const std::pair<const TRect*, const std::wstring*> tools[2] = {{&parts.CaptionPanel, &face.TitleTip},
                                                                   {&lamp, &face.LampTip}};
    for (int k = 0; k < 2; ++k) {
        // Two numbers per button keep the tools apart: button 3 has 6 for its caption panel and 7
        // for its lamp. The old tool is removed first, so a changed text replaces it and an
        // emptied one leaves none behind.
        const auto id = static_cast<UINT_PTR>(button) * 2 + static_cast<UINT_PTR>(k);
        tooltip.RemoveArea(window, id);
        if (!tools[k].second->empty())
            tooltip.AddArea(window, id, Scale(*tools[k].first), *tools[k].second);
    }
}

// --- The highlight and the clicks -------------------------------------------------------------

void TInstallerWindow::Apply(const THighlight::TChange& change)
{
    InvalidateButton(change.Unhighlight);
    InvalidateButton(change.Unlight);
    if (change.Highlight >= 0 && change.Highlight < static_cast<int>(shown.size())) {
        const TMenuButton& button = *menu.Project().Buttons.at(static_cast<std::size_t>(change.Highlight));
        if (const auto word = HighlightTooltip(button, menu.CurrentLanguage())) {
            TShownButton& tips = shown[static_cast<std::size_t>(change.Highlight)];
            // While highlighted, the lamp and the title both show this word as their tip. The hint
            // itself stays in Hint, which HintOf gives to screen readers, and returns as the
            // title's tip at the next language change that supplies one.
            tips.LampTip = Wide(*word, CharsetOfLanguage(menu.CurrentLanguage()));
            tips.TitleTip = tips.LampTip;
            UpdateTooltips(change.Highlight);
        }
        InvalidateButton(change.Highlight);
    }
}

void TInstallerWindow::InvalidateButton(int button)
{
    if (button < 0 || button >= static_cast<int>(places.size()))
        return;
    const TButtonParts parts = PartsOf(places[static_cast<std::size_t>(button)]);
    const RECT rect = Scale(parts.Frame);
    InvalidateRect(window, &rect, FALSE);
}

TMenuHit TInstallerWindow::HitTest(POINT p) const
{
    // The point must already be in 96 dpi units, as Logical returns it, because the places and
    // letters are stored unscaled.
    return MenuHitTest(places, letters, {p.x, p.y});
}

void TInstallerWindow::MouseMove(POINT p)
{
    Apply(PointerOver(menu.Highlight(), HitTest(p)));
}

void TInstallerWindow::MouseDown(POINT p, bool left)
{
    Act(mouse.Press(HitTest(p), left));
}

void TInstallerWindow::MouseUp(POINT p, bool left)
{
    // Let go before the button runs: what it opens takes the mouse.
    if (left && GetCapture() == window)
        ReleaseCapture();
    Act(mouse.Release(HitTest(p), left));
}

void TInstallerWindow::Act(const TMouseAnswer& answer)
{
    // The click comes last, since it may open a dialog or ask the window to close; by then the
    // capture and the focus are settled. Negative numbers mean no move and no click, so this path
    // does not send the focus to the language box.
    if (answer.Capture)
        SetCapture(window);
    if (answer.Focus >= 0)
        MoveFocus(answer.Focus);
    if (answer.Run >= 0)
        Click(answer.Run);
}

void TInstallerWindow::Click(int button)
{
    Guarded([&] { menu.Click(button, MenuScreen()); });
}

// --- The keyboard and screen readers ----------------------------------------------------------

bool TInstallerWindow::Key(TMenuKey key)
{
    // The answer depends on where the focus is now, and the language box counts as a place of its
    // own. The focus moves before the button runs, and an unhandled key returns false so that the
    // caller can pass it on.
    const TKeyAnswer answer = MenuKey(places, FocusedButton(), key);
    if (!answer.Handled)
        return false;
    MoveFocus(answer.Focus);
    if (answer.Run)
        Click(answer.Focus);
    return true;
}

void TInstallerWindow::MoveFocus(int to)
{
    const int was = focus;
    if (to < 0 || to >= static_cast<int>(places.size())) {
        // The new value is stored before the focus moves, because the change of focus sends
        // WM_KILLFOCUS at once and its handler repaints the button in this field. The button that
        // was left is therefore repainted by its remembered index.
        focus = LanguageBoxFocus;
        InvalidateButton(was);
        combo.Focus();
        Guarded([&] { Apply(menu.Highlight().End()); });
        return;
    }
    focus = to;
    if (GetFocus() != window)
        SetFocus(window);
    InvalidateButton(was);
    InvalidateButton(to);
    // The button reached by keyboard is highlighted just as if the mouse were over it, so its lamp
    // and title follow the focus.
    Guarded([&] { Apply(menu.Highlight().PartMove(to)); });
    // The buttons are not windows of their own, so Windows reports no focus change between them;
    // this tells screen readers which child has it.
    NotifyWinEvent(EVENT_OBJECT_FOCUS, window, OBJID_CLIENT, AccessibleChildOf(to));
}

// The stored index outlives a loss of focus, so it counts only while this window itself has the
// focus. With the language box or another window focused, the answer is LanguageBoxFocus.
int TInstallerWindow::FocusedButton() const
{
    return GetFocus() == window ? focus : LanguageBoxFocus;
}

// The functions read the window's state at the moment of the call, so language and layout changes
// need no update here. They hold a bare pointer to this object, which is why WM_DESTROY
// disconnects the accessible object.
TAccessibleMenu TInstallerWindow::AccessibleMenu()
{
    TAccessibleMenu access;
    access.Window = window;
    access.Combo = combo.Handle();
    access.LanguageBoxName = [this] { return platform::win32::Utf8ToWide(LanguageBoxName(menu.CurrentLanguage())); };
    access.CountButtons = [this] { return static_cast<int>(places.size()); };
    access.TitleOf = [this](int button) { return shown[static_cast<std::size_t>(button)].Title; };
    access.HintOf = [this](int button) { return shown[static_cast<std::size_t>(button)].Hint; };
    access.ScreenRectOf = [this](int button) { return ScreenRect(button); };
    access.KeyboardFocus = [this] { return FocusedButton(); };
    access.LitButton = [this] { return menu.Highlight().Highlighted(); };
    access.MoveFocusTo = [this](int button) { MoveFocus(button); };
    access.Press = [this](int button) { Click(button); };
    return access;
}

RECT TInstallerWindow::ScreenRect(int button) const
{
    RECT rect = Scale(PartsOf(places[static_cast<std::size_t>(button)]).Frame);
    // Given two points, MapWindowPoints treats them as one rectangle and keeps left and right in
    // order in a mirrored window as well.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// --- Painting ---------------------------------------------------------------------------------

RECT TInstallerWindow::Scale(const TRect& rect) const
{
    // The edges are scaled, not the width and height, so two rectangles that share an edge at 96
    // dpi still meet after rounding, without a gap or an overlap.
    return {Scale(rect.Left), Scale(rect.Top), Scale(rect.Right()), Scale(rect.Bottom())};
}

POINT TInstallerWindow::Logical(LPARAM lParam) const
{
    // At 144 dpi a click at pixel (300, 150) becomes (200, 100). The coordinates are read as
    // signed, since a captured mouse can be left of or above the window.
    return {MulDiv(GET_X_LPARAM(lParam), 96, dpi), MulDiv(GET_Y_LPARAM(lParam), 96, dpi)};
}

// Paints from back to front over the whole client area, so the order of the calls decides what
// covers what.
void TInstallerWindow::Paint(HDC dc)
{
    const COLORREF accent = Rgb(look.Accent);
    // Pictures, shapes and labels.
    pictures.Draw(dc, "background", Scale(layout::Background));
    // Counting down puts the first button's frame on top where frames overlap, and runs not at all
    // when there are no buttons.
    for (std::size_t i = places.size(); i-- > 0;)
        pictures.Draw(dc, "Image1", Scale(PartsOf(places[i]).Frame));
    for (const TRect& step : layout::Steps)
        Fill(dc, Scale(step), accent);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, static_cast<COLORREF>(MakerLineFont().Color));
    SelectObject(dc, makerFont);
    RECT line = Scale(layout::CopyrightLine);
    if (loaded)
        DrawTextW(dc, copyright.c_str(), -1, &line, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    line = Scale(layout::MakerLine);
    const std::wstring maker = Wide(look.MakerLine);
    DrawTextW(dc, maker.c_str(), -1, &line, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    for (const TPoint& place : places) {
        const TButtonParts parts = PartsOf(place);
        const RECT bar = Scale(parts.Bar);
        Rectangle(dc, bar.left, bar.top, bar.right, bar.bottom);
        const RECT end = Scale(parts.BarEnd);
        Ellipse(dc, end.left, end.top, end.right, end.bottom);
    }

    // Panels: each above those before it.
    Fill(dc, Scale(layout::VerticalLine), accent);
    Fill(dc, Scale(layout::BottomStrip), Rgb(Black));
    pictures.Draw(dc, "slogan", Scale(layout::Slogan));
    Fill(dc, Scale(layout::TopBar), accent);
    Fill(dc, Scale(layout::LogoField), Rgb(Black));
    pictures.Draw(dc, "logo", Scale(layout::Logo));
    Fill(dc, Scale(layout::HorizontalLine), Rgb(Silver));
    if (loaded) {
        Fill(dc, Scale(layout::TitlePanel), accent);
        SelectObject(dc, titleFont);
        SetTextColor(dc, ToColorRef(menu.Project().TitleFont.Color));
        const std::uint8_t charset = menu.Project().TitleFont.Charset;
        for (const TTitleLetter& letter : letters) {
            const std::wstring text = Wide(letter.Text, charset);
            // Letter positions are relative to the title panel. Clipping is off because a glyph
            // may reach beyond its measured cell.
            RECT cell = Scale(TRect{layout::TitlePanel.Left + letter.Left, layout::TitlePanel.Top + letter.Top,
                                    letter.Width, letter.Height});
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &cell,
                      DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        }
    }
    for (std::size_t i = 0; i < places.size(); ++i)
        PaintButtonPanels(dc, static_cast<int>(i));
    // The keyboard's focus, visible without the mouse.
    if (FocusedButton() >= 0) {
        // DrawFocusRect inverts what is below it, so the mark is drawn last and once per painting;
        // a second call at the same place would erase it.
        const RECT mark = Scale(FocusMark(places[static_cast<std::size_t>(focus)]));
        SetTextColor(dc, Rgb(White));
        SetBkColor(dc, Rgb(Black));
        DrawFocusRect(dc, &mark);
    }
}

void TInstallerWindow::PaintButtonPanels(HDC dc, int button)
{
    const TButtonParts parts = PartsOf(places[static_cast<std::size_t>(button)]);
    const TShownButton& face = shown[static_cast<std::size_t>(button)];
    const bool highlighted = menu.Highlight().Highlighted() == button;

    // The caption panel, and the title in silver, or in the accent colour while highlighted.
    const RECT panel = Scale(parts.CaptionPanel);
    Fill(dc, panel, Rgb(Black));
    SelectObject(dc, face.Charset == BalticCharset ? balticCaptionFont : captionFont);
    SetTextColor(dc, Rgb(highlighted ? look.Accent : Silver));
    RECT title{panel.left, panel.top + Scale(face.TitleTop), panel.left + Scale(CaptionWidth),
               panel.top + Scale(face.TitleTop + face.TitleHeight)};
    // The title is cut at the panel, as its text area is set by CaptionWidth and the title's
    // height and may be larger. SelectClipRgn works with a copy, so the region can be deleted
    // afterwards, and null lifts the clipping for the next drawing.
    const HRGN clip = CreateRectRgnIndirect(&panel);
    SelectClipRgn(dc, clip);
    DrawTextW(dc, face.Title.c_str(), -1, &title, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
    SelectClipRgn(dc, nullptr);
    DeleteObject(clip);

    // The disc above it, cut to a circle, with its lamp: lit while highlighted.
    const RECT disc = Scale(parts.Disc);
    const HRGN round = CreateEllipticRgn(disc.left, disc.top, disc.left + Scale(parts.Disc.Width - 1),
                                         disc.top + Scale(parts.Disc.Height - 1));
    FillRgn(dc, round, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SelectClipRgn(dc, round);
    const RECT lamp = Scale(
        TRect{parts.Disc.Left + parts.Lamp.Left, parts.Disc.Top + parts.Lamp.Top, parts.Lamp.Width, parts.Lamp.Height});
    pictures.Draw(dc, highlighted ? look.LampOn : look.LampOff, lamp);
    SelectClipRgn(dc, nullptr);
    DeleteObject(round);
}

// --- The window's messages --------------------------------------------------------------------

LRESULT TInstallerWindow::Message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Messages arrive before the creating call returns, and the handlers below use this member, so
    // the handle is stored with the first of them.
    case WM_NCCREATE: window = hwnd; break;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC screen = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        // Drawn off screen first, so that nothing flickers.
        const HDC dc = CreateCompatibleDC(screen);
        // The bitmap is made for the screen and not for the new memory context, which starts with
        // a monochrome bitmap and would yield another one.
        const HBITMAP canvas = CreateCompatibleBitmap(screen, client.right, client.bottom);
        const HGDIOBJ old = SelectObject(dc, canvas);
        Paint(dc);
        BitBlt(screen, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
        // A bitmap cannot be deleted while it is selected, so the former one is put back first.
        SelectObject(dc, old);
        DeleteObject(canvas);
        DeleteDC(dc);
        EndPaint(window, &paint);
        return 0;
    }
    // Reports the background as erased, because the finished picture covers the whole client area.
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEMOVE: Guarded([&] { MouseMove(Logical(lParam)); }); return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: Guarded([&] { MouseDown(Logical(lParam), message == WM_LBUTTONDOWN); }); return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: Guarded([&] { MouseUp(Logical(lParam), message == WM_LBUTTONUP); }); return 0;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        // The second press of a double-click: the first one already ran the button.
        return 0;
    case WM_GETDLGCODE: {
        // The window takes its arrow keys, Enter and Space itself (Tab is taken in the loop).
        const auto* key = reinterpret_cast<const MSG*>(lParam);
        // The pointer is null when the question is not about a particular message, so it is tested
        // before use.
        const bool runKey = key && key->message == WM_KEYDOWN && (key->wParam == VK_RETURN || key->wParam == VK_SPACE);
        return DLGC_WANTARROWS | (runKey ? DLGC_WANTMESSAGE : 0);
    }
    case WM_KEYDOWN: {
        TMenuKey key = TMenuKey::Enter;
        switch (wParam) {
        case VK_UP: key = TMenuKey::Up; break;
        case VK_DOWN: key = TMenuKey::Down; break;
        case VK_LEFT: key = TMenuKey::Left; break;
        case VK_RIGHT: key = TMenuKey::Right; break;
        case VK_SPACE: key = TMenuKey::Space; break;
        case VK_RETURN: key = TMenuKey::Enter; break;
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
        }
        if (Key(key))
            return 0;
        break;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateButton(focus); return 0;
    case WM_GETOBJECT:
        // Only the low 32 bits are compared, since the object number may arrive without sign
        // extension in a 64-bit process. The accessible object is made at the first request and
        // then kept.
        if (static_cast<LONG>(lParam) == static_cast<LONG>(OBJID_CLIENT)) {
            if (!accessible)
                accessible = NewMenuAccessible(AccessibleMenu());
            return AnswerGetObject(accessible, wParam);
        }
        break;
    case WM_APP: // a screen reader's default action
        if (static_cast<int>(wParam) < static_cast<int>(places.size()))
            Click(static_cast<int>(wParam));
        return 0;
    case WM_SETCURSOR:
        // Over the language box the message names that child window, which keeps its own cursor.
        // TRUE stops further handling, which would set the class cursor again.
        if (LOWORD(lParam) == HTCLIENT && reinterpret_cast<HWND>(wParam) == window) {
            SetCursor(LoadCursorW(nullptr, menu.Highlight().Highlighted() >= 0 ? IDC_HAND : IDC_ARROW));
            return TRUE;
        }
        break;
    case WM_COMMAND: {
        bool heard = false;
        Guarded([&] { heard = events.Dispatch(reinterpret_cast<HWND>(lParam), HIWORD(wParam)); });
        if (heard)
            return 0;
        break;
    }
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of the command itself, so they are masked off before
        // comparing.
        if ((wParam & 0xFFF0) == SC_MINIMIZE && !source.DesignerMode) {
            // The task bar's window minimizes, and with it what it owns.
            ShowWindow(owner, SW_MINIMIZE);
            return 0;
        }
        break;
    case WM_DPICHANGED: {
        // Everything made for the old dpi is redone in order: fonts, window and language box, then
        // the buttons with their tooltip areas, and last the texts that ArrangeButtons cleared.
        dpi = HIWORD(wParam);
        MakeFonts();
        PlaceControls();
        ArrangeButtons();
        LanguageChange();
        return 0;
    }
    case WM_CLOSE:
        // The designer takes the activation back before the preview goes.
        if (source.DesignerMode)
            EnableWindow(owner, TRUE);
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        // This covers a window destroyed without WM_CLOSE, as the destructor does it.
        if (source.DesignerMode)
            EnableWindow(owner, TRUE);
        DisconnectMenuAccessible(accessible);
        accessible = nullptr;
        // FormClose still repaints through the handle, so the handle is cleared only after it; the
        // destructor then finds nothing left to destroy.
        Guarded([this] { FormClose(); });
        window = nullptr;
        return 0;
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// --- The core's screen ------------------------------------------------------------------------

TInstallerScreen TInstallerWindow::Screen()
{
    TInstallerScreen screen;
    screen.ShowMessageBox = [this](const std::string& text) {
        MessageBoxW(window, platform::win32::Utf8ToWide(OneSentencePerLine(text)).c_str(), Caption.c_str(), MB_OK);
    };
    screen.Measure = measure;
    return screen;
}

TMenuScreen TInstallerWindow::MenuScreen()
{
    TMenuScreen screen;
    screen.AskForLanguage = [this](std::uint8_t textLanguage, const TLanguageList& languages) {
        return AskLanguageWin32(window, textLanguage, languages);
    };
    screen.ShowErrorBox = [this](const std::string& text) {
        MessageBoxW(window, platform::win32::Utf8ToWide(OneSentencePerLine(text)).c_str(), L"Error",
                    MB_OK | MB_ICONERROR);
    };
    // The close is posted, not sent, so the click that asked for it returns before the window is
    // destroyed.
    screen.CloseMenuWindow = [this] { PostMessageW(window, WM_CLOSE, 0, 0); };
    return screen;
}

} // namespace velmo
