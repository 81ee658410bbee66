/*
 * Implements a scrolling list of check boxes as a window class of its own. Each window owns a
 * TListState, made at WM_NCCREATE, kept in its user data and freed at WM_NCDESTROY; the window
 * procedure and the TCheckList methods both reach it through ListOf. Keys and clicks go to MoveTo
 * and Toggle, and changes of the first row shown go through Scroll, which keeps it in range. Only
 * Toggle calls the tick handler, so SetRows stays silent.
 */
#include "gui/win32/CheckList.h"

#include "gui/win32/Dpi.h"
#include "gui/win32/Window.h"

#include <algorithm>

namespace velmo {

namespace {

const wchar_t* const ClassName = L"VelmoCheckList";

struct TRow {
    std::wstring Name;
    bool Ticked = false;
};

// What one list window holds. Current and Top are indices into Rows, and both are 0 when there are
// no rows.
struct TListState {
    std::vector<TRow> Rows;
    int Current = 0;
    int Top = 0; // the first row shown: more rows than fit scroll
    int RowHeight = 16;
    // Borrowed from whoever sent WM_SETFONT and not deleted here; while null, Paint uses the
    // default GUI font.
    HFONT Font = nullptr;
    std::function<void(int, bool)> Ticked;
};

// Gives null before WM_NCCREATE and after WM_NCDESTROY. The cast is unchecked, so the window must
// be of this class.
TListState* ListOf(HWND list)
{
    return reinterpret_cast<TListState*>(GetWindowLongPtrW(list, GWLP_USERDATA));
}

// The check box of a row, in the list's client pixels.
RECT BoxOf(HWND list, const TListState& state, int row)
{
    const int dpi = DpiOf(list);
    const int size = Scaled(13, dpi);
    const int left = Scaled(3, dpi);
    // Centres the box in its row: at 96 dpi with rows of 16 pixels and Top 3, row 5 starts at 32
    // and its box of 13 at 33.
    const int top = (row - state.Top) * state.RowHeight + (state.RowHeight - size) / 2;
    return RECT{left, top, left + size, top + size};
}

// How many whole rows the list shows.
int VisibleRows(HWND list, const TListState& state)
{
    RECT client;
    GetClientRect(list, &client);
    // At least one, even in a list lower than a row, so that a page always moves. A client height
    // of 100 with rows of 16 gives 6.
    return std::max(1, static_cast<int>(client.bottom - client.top) / std::max(1, state.RowHeight));
}

// Rows beyond the list's height: a scroll bar, and the first row shown kept in range.
void Scroll(HWND list, TListState& state, int top)
{
    const int rows = static_cast<int>(state.Rows.size());
    const int visible = VisibleRows(list, state);
    // With 10 rows and 6 visible, Top runs from 0 to 4; when all rows fit it is 0.
    state.Top = std::clamp(top, 0, std::max(0, rows - visible));
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0};
    info.nMax = std::max(0, rows - 1);
    // Windows stops the thumb at nMax - nPage + 1, here 9 - 6 + 1 = 4 for the same 10 rows, which
    // agrees with the clamp above.
    info.nPage = static_cast<UINT>(visible);
    info.nPos = state.Top;
    // A vertical bar takes width and no height, so the visible count holds whether it is shown or
    // hidden.
    ShowScrollBar(list, SB_VERT, rows > visible);
    if (rows > visible)
        SetScrollInfo(list, SB_VERT, &info, TRUE);
    InvalidateRect(list, nullptr, TRUE);
}

void Paint(HWND list, TListState& state)
{
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(list, &paint);
    RECT client;
    GetClientRect(list, &client);
    // The whole client area is filled here because WM_ERASEBKGND paints nothing.
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    const bool enabled = IsWindowEnabled(list) != FALSE;
    const HGDIOBJ oldFont = SelectObject(dc, state.Font ? state.Font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    // One row more than fits whole, so that a row cut off by the bottom edge is drawn too.
    const int last = std::min(static_cast<int>(state.Rows.size()), state.Top + VisibleRows(list, state) + 1);
    for (int row = state.Top; row < last; ++row) {
        RECT box = BoxOf(list, state, row);
        DrawFrameControl(dc, &box, DFC_BUTTON,
                         DFCS_BUTTONCHECK | (state.Rows[row].Ticked ? DFCS_CHECKED : 0) |
                             (enabled ? 0 : DFCS_INACTIVE));
        const int y = (row - state.Top) * state.RowHeight;
        RECT text{box.right + Scaled(4, DpiOf(list)), y, client.right, y + state.RowHeight};
        const std::wstring& name = state.Rows[row].Name;
        DrawTextW(dc, name.c_str(), static_cast<int>(name.size()), &text,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        if (row == state.Current && GetFocus() == list) {
            // DT_CALCRECT writes the measured size into its rectangle, so it works on a copy. The
            // focus mark then hugs the name instead of running the full width.
            RECT measured = text;
            DrawTextW(dc, name.c_str(), static_cast<int>(name.size()), &measured,
                      DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_CALCRECT);
            RECT mark{text.left - 1, text.top, std::min(measured.right + 2, client.right), text.bottom};
            DrawFocusRect(dc, &mark);
        }
    }
    // The old font goes back before EndPaint releases the device context.
    SelectObject(dc, oldFont);
    EndPaint(list, &paint);
}

// Flips a row's tick for the user. A row out of range is ignored, which covers Space in an empty
// list, where Current is 0.
void Toggle(HWND list, TListState& state, int row)
{
    if (row < 0 || row >= static_cast<int>(state.Rows.size()))
        return;
    state.Rows[row].Ticked = !state.Rows[row].Ticked;
    InvalidateRect(list, nullptr, TRUE);
    // Called last, when the new tick is already stored, so a handler that asks Ticked(row) gets
    // the same answer as its argument.
    if (state.Ticked)
        state.Ticked(row, state.Rows[row].Ticked);
}

void MoveTo(HWND list, TListState& state, int row)
{
    // Without rows the upper limit below would be -1, under the lower one, which std::clamp does
    // not allow.
    if (state.Rows.empty())
        return;
    state.Current = std::clamp(row, 0, static_cast<int>(state.Rows.size()) - 1);
    // The current row is always shown.
    const int visible = VisibleRows(list, state);
    // Scrolls no further than needed: with 6 visible rows and Top 0, moving to row 6 makes Top 1,
    // and going back to row 0 makes it 0.
    if (state.Current < state.Top)
        Scroll(list, state, state.Current);
    else if (state.Current >= state.Top + visible)
        Scroll(list, state, state.Current - visible + 1);
    InvalidateRect(list, nullptr, TRUE);
}

LRESULT CALLBACK CheckListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The state is made first and the message still reaches DefWindowProcW at the end, whose
    // answer lets the creation go on.
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(list, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new TListState));
    TListState* state = ListOf(list);
    if (!state)
        return DefWindowProcW(list, message, wParam, lParam);
    switch (message) {
    case WM_NCDESTROY:
        // Cleared before the delete, so that ListOf gives null from here on and not a dangling
        // pointer.
        SetWindowLongPtrW(list, GWLP_USERDATA, 0);
        delete state;
        return 0;
    case WM_PAINT: Paint(list, *state); return 0;
    // Claims the background as erased; Paint covers it in one go, which avoids a flash between the
    // two.
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT:
        state->Font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            InvalidateRect(list, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(state->Font);
    // In a dialog the arrow keys would otherwise move the focus to another control. Tab is not
    // asked for, so it still leaves the list.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    // The same Top is clamped again: a list grown taller may have to show earlier rows to fill its
    // height.
    case WM_SIZE: Scroll(list, *state, state->Top); return 0;
    // One notch is 120, so turning the wheel up by one lowers Top by 3 rows.
    case WM_MOUSEWHEEL: Scroll(list, *state, state->Top - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3); return 0;
    case WM_VSCROLL: {
        const int page = VisibleRows(list, *state);
        int top = state->Top;
        switch (LOWORD(wParam)) {
        case SB_LINEUP: --top; break;
        case SB_LINEDOWN: ++top; break;
        case SB_PAGEUP: top -= page; break;
        case SB_PAGEDOWN: top += page; break;
        case SB_TOP: top = 0; break;
        // Past the last valid position on purpose; Scroll clamps it.
        case SB_BOTTOM: top = static_cast<int>(state->Rows.size()); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: top = HIWORD(wParam); break;
        default: break;
        }
        Scroll(list, *state, top);
        return 0;
    }
    // The focus mark and the grey look depend on these states, so each change repaints.
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE: InvalidateRect(list, nullptr, TRUE); return 0;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_UP: MoveTo(list, *state, state->Current - 1); return 0;
        case VK_DOWN: MoveTo(list, *state, state->Current + 1); return 0;
        case VK_HOME: MoveTo(list, *state, 0); return 0;
        case VK_END: MoveTo(list, *state, static_cast<int>(state->Rows.size()) - 1); return 0;
        default: break;
        }
        break;
    case WM_CHAR:
        if (wParam == L' ')
            Toggle(list, *state, state->Current);
        return 0;
    case WM_LBUTTONDOWN:
    // The class has CS_DBLCLKS, so the second press of a quick pair arrives as this message;
    // treating it as a press lets each of two quick clicks count.
    case WM_LBUTTONDBLCLK: {
        SetFocus(list);
        const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        // With rows of 16 and Top 3, a click at y = 40 falls on row 3 + 2 = 5.
        const int row = state->Top + at.y / std::max(1, state->RowHeight);
        if (row < 0 || row >= static_cast<int>(state->Rows.size()))
            return 0;
        MoveTo(list, *state, row);
        RECT box = BoxOf(list, *state, row);
        // Two pixels of tolerance around the box. A click elsewhere in the row makes it current
        // but leaves its tick alone.
        InflateRect(&box, 2, 2);
        if (PtInRect(&box, at))
            Toggle(list, *state, row);
        return 0;
    }
    default: break;
    }
    return DefWindowProcW(list, message, wParam, lParam);
}

} // namespace

TCheckList TCheckList::Create(const TCreateArgs& args)
{
    // The class must be registered before Make asks Windows for a window of it.
    RegisterControlClass(ClassName, CheckListProc, nullptr, CS_DBLCLKS);
    return TCheckList(Make(ClassName, WS_TABSTOP, 0, args));
}

bool TCheckList::Is(HWND window)
{
    return OfClass(window, ClassName);
}

void TCheckList::SetRowHeight(int pixels) const
{
    if (TListState* state = ListOf(hwnd)) {
        // At least one pixel, as row positions are found by dividing by this height.
        state->RowHeight = std::max(1, pixels);
        Scroll(hwnd, *state, state->Top);
    }
}

// Replaces all rows without calling the tick handler. Rows beyond the end of `ticks` start
// unticked, and surplus ticks are ignored.
void TCheckList::SetRows(const std::vector<std::wstring>& names, const std::vector<bool>& ticks) const
{
    TListState* state = ListOf(hwnd);
    if (!state)
        return;
    state->Rows.clear();
    for (std::size_t row = 0; row < names.size(); ++row)
        state->Rows.push_back({names[row], row < ticks.size() && ticks[row]});
    // The current row keeps its index if it still exists and otherwise becomes the last one, or 0
    // in an empty list.
    state->Current = std::clamp(state->Current, 0, std::max(0, static_cast<int>(state->Rows.size()) - 1));
    Scroll(hwnd, *state, state->Top);
}

// False also for a row out of range or a window without state.
bool TCheckList::Ticked(int row) const
{
    const TListState* state = ListOf(hwnd);
    return state && row >= 0 && row < static_cast<int>(state->Rows.size()) && state->Rows[row].Ticked;
}

// Replaces the handler given before; an empty function stops the reports.
void TCheckList::OnTick(std::function<void(int row, bool ticked)> handler) const
{
    if (TListState* state = ListOf(hwnd))
        state->Ticked = std::move(handler);
}

} // namespace velmo
