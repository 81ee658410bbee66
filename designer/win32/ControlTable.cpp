#include "designer/win32/ControlTable.h"

#include "gui/win32/Buttons.h"
#include "gui/win32/CheckList.h"
#include "gui/win32/Dpi.h"
#include "gui/win32/Edit.h"
#include "gui/win32/Lists.h"
#include "gui/win32/Panel.h"
#include "gui/win32/Statics.h"
#include "gui/win32/Tabs.h"
#include "platform/win32/Utf8.h"

#include <set>
#include <stdexcept>

namespace velmo {

namespace {

// The control of a kind, made by its type; none for what holds controls without a window.
HWND MakeOfKind(TControlKind kind, const TCreateArgs& args)
{
    TCreateArgs text = args;
    text.Style = SS_NOPREFIX;
    switch (kind) {
    case TControlKind::Tabs: return TTabs::Create(args).Handle();
    case TControlKind::Label:
    case TControlKind::BoldLabel: return TLabel::Create(text).Handle();
    case TControlKind::Edit: return TEdit::Create(args).Handle();
    case TControlKind::Button:
    case TControlKind::ArrowUp:
    case TControlKind::ArrowDown: return TButton::Create(args).Handle();
    case TControlKind::Radio: return TRadioButton::Create(args).Handle();
    case TControlKind::Check: return TCheckBox::Create(args).Handle();
    case TControlKind::Combo: return TComboBox::Create(args).Handle();
    case TControlKind::List: return TListBox::Create(args).Handle();
    case TControlKind::CheckList: return TCheckList::Create(args).Handle();
    case TControlKind::Group: {
        TCreateArgs group = args;
        group.Style = WS_CLIPSIBLINGS;
        return TGroupBox::Create(group).Handle();
    }
    case TControlKind::Line: return TLine::Create(args).Handle();
    case TControlKind::Picture: return TPicture::Create(args).Handle();
    default: return nullptr;
    }
}

// A caption's width in `font`, with room for a check box's or radio button's mark.
int CaptionWidth(HWND control, HFONT font, const std::wstring& caption, bool marked)
{
    std::wstring shown;
    for (std::size_t i = 0; i < caption.size(); ++i)
        if (caption[i] != L'&' || (i + 1 < caption.size() && caption[i + 1] == L'&' && ++i))
            shown += caption[i];
    const HDC dc = GetDC(control);
    const HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return size.cx + (marked ? GetSystemMetrics(SM_CXMENUCHECK) + 6 : 0);
}

// Labels, check boxes and radio buttons grow to their caption, which another font may draw
// wider than the table's width.
void FitCaption(HWND control, TControlKind kind, HFONT font, const std::wstring& caption)
{
    if (kind != TControlKind::Label && kind != TControlKind::BoldLabel && kind != TControlKind::Check &&
        kind != TControlKind::Radio)
        return;
    RECT frame;
    GetWindowRect(control, &frame);
    const int width = CaptionWidth(control, font, caption, kind == TControlKind::Check || kind == TControlKind::Radio);
    if (width > frame.right - frame.left)
        SetWindowPos(control, nullptr, 0, 0, width, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A control's place at 96 dpi in its container; a drop-down list's height is its list's.
RECT PlaceOf(const TControlPlace& place, POINT at)
{
    const int height = place.Kind == TControlKind::Combo ? 200 : place.Box.Height;
    return RECT{at.x, at.y, at.x + place.Box.Width, at.y + height};
}

// A scrolling box's frame in its container's pixels: its edges scaled, so that it meets what lies
// beside it.
RECT ScrollFrame(const TControlPlace& place, POINT at, int dpi)
{
    return {Scaled(at.x, dpi), Scaled(at.y, dpi), Scaled(at.x + place.Box.Width, dpi),
            Scaled(at.y + place.Box.Height, dpi)};
}

} // namespace

void TControlTable::Build(HWND root, const std::vector<TControlPlace>& places, int dpi, HFONT font, HFONT bold,
                          const std::string& later)
{
    containers[""] = {root, {0, 0}};
    made = {&places, dpi, font, bold, later};
    for (const TControlPlace& place : places)
        names.insert(place.Name);
    Make(false);
}

void TControlTable::BuildLater()
{
    if (made.Later.empty())
        return;
    Make(true);
    made.Later.clear();
}

void TControlTable::Make(bool later)
{
    const auto& places = *made.Places;
    const int dpi = made.Dpi;
    const HFONT font = made.Font;
    const HFONT bold = made.Bold;
    // What lies on the page made later: the page's descendants, parents coming before children.
    std::set<std::string> deferred;
    // The identifiers WM_COMMAND carries: 1000 and on, in the table's order.
    int id = 999;
    for (const TControlPlace& place : places) {
        ++id;
        if ((!made.Later.empty() && deferred.count(place.Parent)) || place.Name == made.Later)
            deferred.insert(place.Name);
        const bool isLater = deferred.count(place.Name) && place.Name != made.Later;
        if (isLater != later)
            continue;
        const TContainer parent = ContainerOf(place.Parent);
        const TControlBox& box = place.Box;
        const POINT at{parent.Offset.x + box.Left, parent.Offset.y + box.Top};
        if (place.Hidden)
            continue;
        switch (place.Kind) {
        case TControlKind::Page: {
            // A page fills the tab control's display area, beside it in the tab order.
            const TTabs tabs(windows.at(place.Parent));
            tabs.AddTab(platform::win32::Utf8ToWide(place.Caption));
            HWND page = MakePanel(GetParent(tabs.Handle()), tabs.PageArea(), false);
            pages.push_back(page);
            windows[place.Name] = page;
            containers[place.Name] = {page, {0, 0}};
            break;
        }
        case TControlKind::Scroll: {
            HWND scroll = MakePanel(parent.Window, ScrollFrame(place, at, dpi), true);
            windows[place.Name] = scroll;
            containers[place.Name] = {scroll, {0, 0}};
            break;
        }
        case TControlKind::Panel: containers[place.Name] = {parent.Window, at}; break;
        default: {
            if (place.Kind == TControlKind::Group)
                containers[place.Name] = {parent.Window, at};
            std::wstring text = platform::win32::Utf8ToWide(place.Caption);
            if (place.Kind == TControlKind::ArrowUp || place.Kind == TControlKind::ArrowDown)
                text = place.Kind == TControlKind::ArrowUp ? L"\u25B2" : L"\u25BC";
            const HFONT face = place.Kind == TControlKind::BoldLabel ? bold : font;
            const HWND control =
                MakeOfKind(place.Kind, TCreateArgs{parent.Window, PlaceOf(place, at), dpi, face, text, 0, id});
            if (!control)
                break;
            windows[place.Name] = control;
            FitCaption(control, place.Kind, face, text);
            break;
        }
        }
    }
    // A tab control and a group box lie beneath what they frame, which they would paint over.
    for (const TControlPlace& place : places)
        if ((place.Kind == TControlKind::Tabs || place.Kind == TControlKind::Group) && windows.count(place.Name))
            SetWindowPos(windows[place.Name], HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TControlTable::Rescale(int dpi, HFONT font, HFONT bold)
{
    const int was = made.Dpi;
    made.Dpi = dpi;
    made.Font = font;
    made.Bold = bold;
    // In the table's order: a tab control has its new font and place before its pages fill it.
    for (const TControlPlace& place : *made.Places) {
        const auto found = windows.find(place.Name);
        if (found == windows.end())
            continue;
        const HWND control = found->second;
        const TContainer parent = ContainerOf(place.Parent);
        const POINT at{parent.Offset.x + place.Box.Left, parent.Offset.y + place.Box.Top};
        if (place.Kind == TControlKind::Page || place.Kind == TControlKind::Scroll) {
            const RECT frame = place.Kind == TControlKind::Page ? TTabs(windows.at(place.Parent)).PageArea()
                                                                : ScrollFrame(place, at, dpi);
            SetWindowPos(control, nullptr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            continue;
        }
        if (place.Kind == TControlKind::Line) {
            // An etched line keeps the width, and what it added to the height, that it gave
            // itself when it was made.
            RECT now{};
            GetWindowRect(control, &now);
            const int added = now.bottom - now.top - Scaled(place.Box.Height, was);
            SetWindowPos(control, nullptr, Scaled(at.x, dpi), Scaled(at.y, dpi), now.right - now.left,
                         Scaled(place.Box.Height, dpi) + added, SWP_NOZORDER | SWP_NOACTIVATE);
            continue;
        }
        const TControl made(control);
        made.Place(PlaceOf(place, at), dpi);
        const HFONT face = place.Kind == TControlKind::BoldLabel ? bold : font;
        made.SetFont(face);
        FitCaption(control, place.Kind, face, made.Text());
    }
}

TControl TControlTable::Find(const std::string& name) const
{
    if (!names.count(name))
        throw std::logic_error("The window has no control " + name + ".");
    const auto found = windows.find(name);
    return TControl(found == windows.end() ? nullptr : found->second);
}

TControlTable::TContainer TControlTable::ContainerOf(const std::string& name) const
{
    const auto found = containers.find(name);
    return found == containers.end() ? TContainer{} : found->second;
}

} // namespace velmo
