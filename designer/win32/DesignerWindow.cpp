/*
 * Ties the designer core's document to a Win32 window in both directions. Messages come in through
 * Message, which hands them to Command, Notify, Close or DpiChanged; from there a menu choice runs
 * a core command and a control's event goes to the handler registered in events. The other way,
 * DrawDocument fills the controls from the document. Code that writes into a control holds
 * events.Quiet() meanwhile, so that its own writing is not taken for the user's. Run() creates
 * things in a fixed order, because each step uses the handle, dpi or controls made before it.
 */
#include "designer/win32/DesignerWindow.h"

#include "designer/core/ControlStates.h"
#include "designer/core/ControlsToProject.h"
#include "designer/core/DesignerLayout.h"
#include "designer/core/DesignerMenu.h"
#include "designer/win32/RefusingBox.h"
#include "gui/win32/CheckList.h"
#include "gui/win32/DisabledColours.h"
#include "gui/win32/Dpi.h"
#include "gui/win32/MessageLoop.h"
#include "platform/win32/Utf8.h"
#include "project/Globals.h"

#include <commctrl.h>

#include <cwctype>

namespace velmo {

namespace {

const wchar_t* const ClassName = L"VelmoDesignerWindow";
const std::wstring Caption = platform::win32::Utf8ToWide(DesignerCaption);

// The menu's commands: an entry's identifier is its command's.
constexpr int FirstMenuId = 100;
// Command takes only identifiers up to this one for menu entries, so a command numbered after
// Preview needs this bound moved.
constexpr int LastMenuId = FirstMenuId + static_cast<int>(TMenuCommand::Preview);

// The system's message font at 8 points. The negative height asks for the height of the characters
// without the leading: at 96 dpi MulDiv(8, 96, 72) gives 11 pixels, at 144 dpi 16. The caller owns
// the font returned.
HFONT DialogFont(int dpi, bool bold)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTW face = metrics.lfMessageFont;
    face.lfHeight = -MulDiv(8, dpi, 72);
    if (bold)
        face.lfWeight = FW_BOLD;
    return CreateFontIndirectW(&face);
}

} // namespace

// The screen's functions capture this and read the window handle only when called, so they can be
// made here, before there is a window. The document is declared before commands in the class and
// is therefore constructed by the time commands receives it.
TDesignerWindow::TDesignerWindow(HINSTANCE module, TProjectSettings& project, platform::IPlatform& platform)
    : instance(module), system(platform), commands(document, project, DesignerScreen())
{}

TDesignerWindow::~TDesignerWindow()
{
    // After an ordinary close WM_DESTROY has already set the handle to null. It is still set when
    // Run() was left by an exception, and then the window goes here, while the members its
    // messages use are alive.
    if (window)
        DestroyWindow(window);
    if (accelerators)
        DestroyAcceleratorTable(accelerators);
}

void TDesignerWindow::ShowError(const char* text)
{
    MessageBoxW(window, platform::win32::Utf8ToWide(text).c_str(), Caption.c_str(), MB_OK | MB_ICONERROR);
}

void TDesignerWindow::Run()
{
    // The designer's own icon, in the window's corner and on the task bar.
    icon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    RegisterTargetClass(instance, {ClassName, 0, GetSysColorBrush(COLOR_BTNFACE), icon, icon});
    const DWORD style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    window = CreateTargetWindow(*this, instance, ClassName, WS_EX_CONTROLPARENT, style, Caption.c_str(), {}, nullptr);
    dpi = DpiOf(window);
    // The menu bar takes its height from the client area, so it is attached before the window is
    // sized to the layout.
    BuildMenu();
    CentreWithClientSize(window, Scaled(designerlayout::ClientWidth, dpi), Scaled(designerlayout::ClientHeight, dpi));
    Build();
    ShowPage(0, false);
    // The controls exist by now, and the window is still hidden while the first project is made.
    Guarded([this] { commands.NewProject(); });
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    general.edProductNumber.Focus();
    // PageKey sees each message first; ButtonsKey is asked only about those it leaves.
    RunWindowLoop(
        window, accelerators, [this](const MSG& message) { return PageKey(message) || ButtonsKey(message); },
        TFocusRule::OnControls);
}

void TDesignerWindow::BuildMenu()
{
    HMENU bar = CreateMenu();
    std::vector<ACCEL> keys;
    for (const TMenu& entries : DesignerMenus()) {
        HMENU menu = CreatePopupMenu();
        for (const TMenuEntry& entry : entries.Entries) {
            // An entry left out takes its separator with it. The other identifiers do not shift,
            // since they come from the command and not from the position in the menu.
            if (entry.QtOnly)
                continue;
            if (entry.SeparatorBefore)
                AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            const int id = FirstMenuId + static_cast<int>(entry.Command);
            std::string caption = entry.Caption;
            // The tab character puts the shortcut in the menu's right-hand column: "Save" with
            // "Ctrl+S" becomes "Save\tCtrl+S".
            if (*entry.Shortcut)
                caption += std::string("\t") + entry.Shortcut;
            AppendMenuW(menu, MF_STRING, id, platform::win32::Utf8ToWide(caption).c_str());
            // The accelerator carries the menu entry's identifier, so both arrive in Command
            // alike. A zero key means that the entry has no shortcut.
            if (const TShortcutKey key = ShortcutKey(entry.Shortcut); key.Key)
                keys.push_back({static_cast<BYTE>(FVIRTKEY | (key.Control ? FCONTROL : 0)), static_cast<WORD>(key.Key),
                                static_cast<WORD>(id)});
        }
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(menu),
                    platform::win32::Utf8ToWide(entries.Caption).c_str());
    }
    // From here the menus belong to the window and go with it. The accelerator table does not, so
    // the destructor frees it.
    SetMenu(window, bar);
    accelerators = CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
}

void TDesignerWindow::Run(TMenuCommand command)
{
    switch (command) {
    case TMenuCommand::New: Guarded([this] { commands.New(); }); return;
    case TMenuCommand::Open: Guarded([this] { commands.Open(); }); return;
    case TMenuCommand::Save: Guarded([this] { commands.Save(); }); return;
    case TMenuCommand::SaveAs: Guarded([this] { commands.SaveAs(); }); return;
    case TMenuCommand::Print: Guarded([this] { commands.Print(); }); return;
    // Does nothing in this window.
    case TMenuCommand::ExportSummaryPdf: return;
    case TMenuCommand::Publish: Guarded([this] { commands.Publish(system.ModuleFileName()); }); return;
    case TMenuCommand::Exit: Close(); return;
    case TMenuCommand::Preview: Guarded([this] { commands.Preview(); }); return;
    }
}

void TDesignerWindow::Build()
{
    // The fonts must exist before the controls are built with them, and font and bold keep them
    // alive for as long as the controls use them.
    font.Reset(DialogFont(dpi, false));
    bold.Reset(DialogFont(dpi, true));
    // The Installation Buttons tab is made when it is first shown: the window shows sooner.
    controls.Build(window, DesignerControls(), dpi, font.Get(), bold.Get(), "tbInstallationButtons");
    general = TGeneralControls(controls);
    tooltip = TToolTip::Create(window, 400);
    // The products page lies on the maker's web site, whose host is configured at build time.
    general.chkGotoProducts.SetText(platform::win32::Utf8ToWide(GotoProductsCaption()));

    ConnectGeneral();

    general.chklbxManual.SetRowHeight(Scaled(designerlayout::CheckListRowHeight, dpi));
    general.chklbxManual.OnTick(
        [this](int row, bool ticked) { Guarded([&] { TickManualLanguage(document, row, ticked); }); });
}

void TDesignerWindow::ShowPage(int page, bool focusPage)
{
    const auto& pages = controls.Pages();
    // Runs at each visit to a tab after the first, so BuildButtonsPage must accept being called
    // when its controls are already there.
    if (page > 0)
        BuildButtonsPage();
    general.PageControl1.Select(page);
    const HWND shown = pages[static_cast<std::size_t>(page)];
    // The page shown first, so that the focus never rests on a hidden control.
    ShowWindow(shown, SW_SHOW);
    // Without focusPage the focus moves only if it sits on a control of another tab. It stays put
    // when it is on the tab control itself, on the page being shown, or outside this window.
    const HWND focus = GetFocus();
    if (focusPage ||
        (focus && IsChild(window, focus) && focus != general.PageControl1.Handle() && !IsChild(shown, focus)))
        if (HWND first = FirstTabStop(shown))
            SetFocus(first);
    for (HWND other : pages)
        if (other != shown)
            ShowWindow(other, SW_HIDE);
}

bool TDesignerWindow::PageKey(const MSG& message)
{
    // Keys typed in another window, such as a dialog of its own, are not this window's to take.
    if (message.hwnd != window && !IsChild(window, message.hwnd))
        return false;
    // Alt and a tab's underlined letter show that tab, as the tab's caption promises.
    if (message.message == WM_SYSKEYDOWN && GetKeyState(VK_CONTROL) >= 0) {
        const int page = PageOfMnemonic(static_cast<wchar_t>(message.wParam));
        if (page < 0)
            return false;
        ShowPage(page, true);
        // The key was Alt's partner: releasing Alt must not open the menu bar now.
        DefWindowProcW(window, message.message, message.wParam, message.lParam);
        return true;
    }
    // Ctrl+Tab and Ctrl+Page Down go to the next tab, with Shift or Page Up to the one before, as in
    // every tabbed window; the focus goes to the first control of the tab shown.
    if (message.message != WM_KEYDOWN || GetKeyState(VK_CONTROL) >= 0)
        return false;
    // Shift reverses only Tab; the page keys carry their own direction.
    const bool back = message.wParam == VK_PRIOR || (message.wParam == VK_TAB && GetKeyState(VK_SHIFT) < 0);
    if (message.wParam != VK_TAB && message.wParam != VK_NEXT && message.wParam != VK_PRIOR)
        return false;
    const int pages = static_cast<int>(controls.Pages().size());
    const int now = general.PageControl1.Selected();
    // Going back adds pages - 1 instead of subtracting 1, so the remainder is never negative: with
    // 3 tabs, back from tab 0 gives (0 + 2) % 3 = 2, and forward from tab 2 gives (2 + 1) % 3 = 0.
    ShowPage((now + (back ? pages - 1 : 1)) % pages, true);
    return true;
}

int TDesignerWindow::PageOfMnemonic(wchar_t key) const
{
    // Counts only the table's pages, because ShowPage uses the result as an index into
    // controls.Pages(); both must list the pages in the same order.
    int page = 0;
    for (const TControlPlace& place : DesignerControls()) {
        if (place.Kind != TControlKind::Page)
            continue;
        if (const auto letter = Mnemonic(place.Caption); letter && static_cast<wint_t>(*letter) == std::towupper(key))
            return page;
        ++page;
    }
    return -1;
}

// --- Messages ---------------------------------------------------------------------------------

LRESULT TDesignerWindow::Message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Taken from the first message, so that handlers running before CreateTargetWindow returns
    // already have the handle.
    case WM_NCCREATE: window = hwnd; break;
    case WM_COMMAND: Command(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)); return 0;
    case WM_NOTIFY: Notify(*reinterpret_cast<NMHDR*>(lParam)); return 0;
    case WM_CLOSE: Close(); return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        if (const auto colours = DisabledColours(message, wParam, lParam))
            return *colours;
        break;
    case WM_DPICHANGED: Guarded([&] { DpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); }); return 0;
    case WM_DESTROY:
        document.Buttons.clear();
        // Tells the destructor that nothing is left to destroy. The default handling below still
        // needs the handle, and so uses hwnd.
        window = nullptr;
        break;
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void TDesignerWindow::DpiChanged(int newDpi, const RECT& suggested)
{
    // PlaceLanguageRows needs the old value to convert from, so it is kept before dpi changes.
    const int was = dpi;
    dpi = newDpi;
    SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // The client area the layout asks for, whatever frame the proposal allowed for.
    RECT client{};
    GetClientRect(window, &client);
    // A client rectangle starts at 0, so right and bottom are its width and height. If the layout
    // asks for 900 pixels and 894 came out, the window is made 6 wider.
    const int wider = Scaled(designerlayout::ClientWidth, dpi) - client.right;
    const int taller = Scaled(designerlayout::ClientHeight, dpi) - client.bottom;
    if (wider != 0 || taller != 0) {
        RECT frame{};
        GetWindowRect(window, &frame);
        SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left + wider, frame.bottom - frame.top + taller,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The controls take the new fonts before the old ones go.
    const HFONT newFont = DialogFont(dpi, false);
    const HFONT newBold = DialogFont(dpi, true);
    controls.Rescale(dpi, newFont, newBold);
    PlaceLanguageRows(newFont, was);
    font.Reset(newFont);
    bold.Reset(newBold);
    general.chklbxManual.SetRowHeight(Scaled(designerlayout::CheckListRowHeight, dpi));
    ShowIcon();
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TDesignerWindow::Close()
{
    // Stays false if CanClose throws, so the window remains open after the error is shown.
    bool canClose = false;
    Guarded([&] { canClose = commands.CanClose(); });
    if (canClose)
        DestroyWindow(window);
}

void TDesignerWindow::Command(int id, int code, HWND control)
{
    switch (id) {
    // A main window neither closes on Escape nor acts on Enter.
    case IDOK:
    case IDCANCEL: return;
    default: break;
    }
    // A menu entry or its shortcut: no control sends it.
    if (!control && id >= FirstMenuId && id <= LastMenuId) {
        // Undoes the sum made in BuildMenu: identifier 103 is the command with value 3.
        Run(static_cast<TMenuCommand>(id - FirstMenuId));
        return;
    }
    Guarded([&] { events.Dispatch(control, code); });
}

void TDesignerWindow::Notify(NMHDR& header)
{
    if (header.hwndFrom == general.PageControl1.Handle() && header.code == TCN_SELCHANGE)
        ShowPage(general.PageControl1.Selected(), false);
    else if (header.code == TTN_GETDISPINFOW) {
        // A language row's "..." tells about the commands of its language.
        auto& tip = reinterpret_cast<NMTTDISPINFOW&>(header);
        // Rows are taken by reference because the tooltip receives a pointer into Tip, which must
        // outlive this call.
        for (const TLanguageRow& row : languageRows)
            if (reinterpret_cast<HWND>(header.idFrom) == row.Commands.Handle())
                tip.lpszText = const_cast<wchar_t*>(row.Tip.c_str());
    }
}

// --- Text boxes -------------------------------------------------------------------------------

void TDesignerWindow::AddTextBox(const TEdit& box, TTextField field, int row)
{
    // The text the box holds now is the first one a refused change can return to.
    textBoxes[box.Handle()] = TTextBox{field, row, box.Text()};
    // The handler copies box, since the caller's reference may be gone when the user types.
    events.OnTextChange(box, [this, box] { TextChanged(box); });
}

void TDesignerWindow::SetBoxText(const TEdit& box, const std::string& utf8)
{
    // Held to the end of the function, so the text set here does not reach TextChanged. Accepted
    // follows it, or a later refusal would bring back an older text. A box that was never added
    // just shows the text.
    const auto quiet = events.Quiet();
    const std::wstring text = platform::win32::Utf8ToWide(utf8);
    box.SetText(text);
    if (auto found = textBoxes.find(box.Handle()); found != textBoxes.end())
        found->second.Accepted = text;
}

void TDesignerWindow::TextChanged(const TEdit& box)
{
    TTextBox& entry = textBoxes[box.Handle()];
    // Gives no value when there is nothing to store, and the document then stays as it was.
    const auto text = TakeOrRefuse(box, entry.Accepted, [&](const std::string& utf8) {
        return FieldRefusal(document, entry.Field, utf8, entry.Row);
    });
    if (!text)
        return;
    Guarded([&] {
        SetFieldText(document, entry.Field, *text, entry.Row);
        if (entry.Field == TTextField::ButtonName && document.Selected()) {
            // The list shows the name as it is typed.
            const auto quiet = events.Quiet();
            // Accepted holds the text just taken. Quiet keeps the rewritten row from being handled
            // as a choice in the list.
            buttonsPage->lbxInstallationButtons.SetRow(document.SelectedButton, entry.Accepted);
        }
    });
}

void TDesignerWindow::SetEnabled(const std::string& control)
{
    // Controls of a tab not yet made are not found and are passed over.
    if (const TControl made = controls.Find(control))
        made.SetEnabled(ControlEnabled(document, control));
}

void TDesignerWindow::DrawDocument()
{
    // Filling the controls must not make an untouched document look edited, so the flag is put
    // back as it was.
    const bool changed = document.Changed;
    ShowGeneral();
    ShowButtonsPage();
    document.Changed = changed;
}

} // namespace velmo
