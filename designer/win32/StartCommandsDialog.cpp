/*
 * Edits start commands in a modal dialog, either one common command or one per system, as two
 * radio buttons choose. Build makes the fixed controls from a table, adds a label and a box per
 * system to a scrolling panel, fills them and only then connects the handlers. While the user
 * types, TakeOrRefuse holds each box to what CommandRefusal accepts. The caller's form is written
 * by TakeForm on OK alone, so Cancel leaves it unchanged. Names, Boxes and Accepted run parallel
 * to Form.SystemNames, and the shared index is the system's number.
 */
#include "designer/win32/StartCommandsDialog.h"

#include "designer/core/ControlStates.h"
#include "designer/core/DesignerLayout.h"
#include "designer/win32/ControlTable.h"
#include "designer/win32/RefusingBox.h"
#include "gui/win32/Buttons.h"
#include "gui/win32/CommandEvents.h"
#include "gui/win32/DialogTemplate.h"
#include "gui/win32/DisabledColours.h"
#include "gui/win32/Dpi.h"
#include "gui/win32/FontHandle.h"
#include "gui/win32/Panel.h"
#include "gui/win32/Statics.h"
#include "gui/win32/Window.h"
#include "platform/win32/Utf8.h"

#include <string>
#include <vector>

namespace velmo {

namespace {

// Box `a` gets 3000 + a, the third 3002, well clear of IDOK and IDCANCEL, which DialogProc tests
// first.
constexpr int FirstCommandId = 3000;

struct TDialog {
    // The caller's own form, not a copy.
    TStartCommandsForm& Form;
    TControlTable Controls;
    // Kept here because a control does not own its font: it must last as long as the controls
    // drawn with it.
    TFontHandle Bold;
    TRadioButton Independent;
    TRadioButton Dependent;
    TEdit Common;
    std::vector<TLabel> Names;
    std::vector<TEdit> Boxes;           // a command box per system
    std::vector<std::wstring> Accepted; // per box, the last text taken; the common box's last
    std::wstring CommonAccepted;
    TCommandEvents Events;
};

// Copies the font's description and changes only the weight. The result is a new GDI font that the
// caller must release; Build gives it to state.Bold.
HFONT BoldOf(HFONT font)
{
    LOGFONTW face{};
    GetObjectW(font, sizeof face, &face);
    face.lfWeight = FW_BOLD;
    return CreateFontIndirectW(&face);
}

void SetEnables(TDialog& state)
{
    // A scratch form carrying only the current choice, so the caller's form is not touched before
    // OK.
    TStartCommandsForm choice;
    choice.Dependent = state.Dependent.Ticked();
    // The chosen choice is the group's tab stop.
    state.Independent.SetTabStop(!choice.Dependent);
    state.Dependent.SetTabStop(choice.Dependent);
    // A name without a control in this dialog is passed over.
    for (const std::string& name : StartCommandChoiceControls())
        if (const TControl control = state.Controls.Find(name))
            control.SetEnabled(StartCommandControlEnabled(choice, name));
    // The rows are made at run time and are not in the table, so one name answers for all of them.
    const bool dependent = StartCommandControlEnabled(choice, SystemRowControl);
    for (const TLabel& control : state.Names)
        control.SetEnabled(dependent);
    for (const TEdit& control : state.Boxes)
        control.SetEnabled(dependent);
}

void Build(HWND dialog, TDialog& state)
{
    const int dpi = DpiOf(dialog);
    SetWindowTextW(dialog, platform::win32::Utf8ToWide(state.Form.Caption).c_str());
    CentreWithClientSize(dialog, Scaled(designerlayout::CommandsWidth, dpi),
                         Scaled(designerlayout::CommandsHeight, dpi), true);
    const HFONT font = DialogFontOf(dialog);
    // Made before the controls below, which are given its handle.
    state.Bold.Reset(BoldOf(font));
    state.Controls.Build(dialog, StartCommandsControls(), dpi, font, state.Bold.Get());
    // OK answers Enter, Cancel Escape.
    const auto ok = state.Controls.Get<TButton>("btnOk");
    ok.SetCommandId(IDOK);
    ok.SetDefault(true);
    state.Controls.Get<TButton>("btnCancel").SetCommandId(IDCANCEL);
    // The two choices are one group, next to each other: Tab reaches the chosen one (an automatic
    // radio button takes the tab stop when it is chosen), the arrow keys move between the two, and
    // the command boxes follow, those of the other choice disabled and so passed over.
    state.Independent = state.Controls.Get<TRadioButton>("rbIndependent");
    state.Dependent = state.Controls.Get<TRadioButton>("rbDependent");
    state.Common = state.Controls.Get<TEdit>("edStartCommand");
    SetWindowPos(state.Dependent.Handle(), state.Independent.Handle(), 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    state.Independent.StartGroup();
    // A group runs up to the next control that starts one, so this ends the radio pair. It must
    // follow the move above, which decides what comes after Dependent.
    TControl(GetWindow(state.Dependent.Handle(), GW_HWNDNEXT)).StartGroup();

    HWND scroll = state.Controls.Get("ScrollBox1").Handle();
    // The rows are children of the scroll box itself, so the two panels' offsets are added to
    // their coordinates.
    const auto names = state.Controls.ContainerOf("pnOperatingSystems").Offset;
    const auto commands = state.Controls.ContainerOf("pnStartCommands").Offset;
    // Both names must be in the control table, as the results are used unchecked.
    const int nameWidth = ControlPlace("pnOperatingSystems")->Box.Width;
    const int commandWidth = ControlPlace("pnStartCommands")->Box.Width;
    constexpr int step = designerlayout::RowHeight;
    // PerSystem is read at the same index and so needs at least as many entries as SystemNames.
    for (std::size_t a = 0; a < state.Form.SystemNames.size(); ++a) {
        // Row 0 starts at the top, the third row two row heights down.
        const int top = step * static_cast<int>(a);
        state.Names.push_back(
            TLabel::Create({scroll, RECT{names.x, names.y + top, names.x + nameWidth, names.y + top + step}, dpi, font,
                            platform::win32::Utf8ToWide(state.Form.SystemNames[a]), SS_NOPREFIX | SS_CENTERIMAGE}));
        const TEdit box = TEdit::Create(
            {scroll, RECT{commands.x, commands.y + top, commands.x + commandWidth, commands.y + top + step}, dpi, font,
             platform::win32::Utf8ToWide(state.Form.PerSystem[a]), 0, FirstCommandId + static_cast<int>(a)});
        state.Boxes.push_back(box);
        // Read back from the box, so later comparisons are with the text as the box holds it.
        state.Accepted.push_back(box.Text());
    }
    SetPanelContentHeight(scroll, Scaled(step * static_cast<int>(state.Boxes.size()), dpi));
    state.Common.SetText(platform::win32::Utf8ToWide(state.Form.Common));
    state.CommonAccepted = state.Common.Text();
    // Both are set, as ticking one from code does not clear the other. SetEnables reads the ticks
    // and so comes after.
    state.Independent.SetTicked(!state.Form.Dependent);
    state.Dependent.SetTicked(state.Form.Dependent);
    SetEnables(state);

    // What the user does, once the boxes are filled: the choice enables its boxes, and each box
    // takes only what the file can store.
    for (const TRadioButton& choice : {state.Independent, state.Dependent})
        state.Events.OnToggle(choice, [&state](bool) { SetEnables(state); });
    // The returned text is not needed, since TakeForm reads the boxes at the end. System -1 stands
    // for the common command; the boxes per system count from 0.
    state.Events.OnTextChange(state.Common, [&state] {
        TakeOrRefuse(state.Common, state.CommonAccepted,
                     [&state](const std::string& text) { return CommandRefusal(state.Form, text, -1); });
    });
    for (std::size_t a = 0; a < state.Boxes.size(); ++a) {
        const TEdit box = state.Boxes[a];
        const int system = static_cast<int>(a);
        // `box` and `system` are captured by value because they end with each pass of the loop;
        // the accepted text is looked up in `state` at each change.
        state.Events.OnTextChange(box, [box, system, &state] {
            TakeOrRefuse(
                box, state.Accepted[static_cast<std::size_t>(system)],
                [&state, system](const std::string& text) { return CommandRefusal(state.Form, text, system); });
        });
    }
}

// Takes the texts of both choices, greyed ones included, and leaves the tidying to
// TidyStartCommands.
void TakeForm(TDialog& state)
{
    state.Form.Dependent = state.Dependent.Ticked();
    state.Form.Common = platform::win32::WideToUtf8(state.Common.Text());
    // Bounded by both lists, so neither is indexed past its end.
    for (std::size_t a = 0; a < state.Boxes.size() && a < state.Form.PerSystem.size(); ++a)
        state.Form.PerSystem[a] = platform::win32::WideToUtf8(state.Boxes[a].Text());
    TidyStartCommands(state.Form);
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* state = reinterpret_cast<TDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        // Stored first, because Build already causes WM_COMMAND messages that need the pointer.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        Build(dialog, *reinterpret_cast<TDialog*>(lParam));
        // TRUE lets the dialog manager set the first focus.
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (id == IDOK) {
            // The boxes are read before the dialog is ended.
            TakeForm(*state);
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (id == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return state->Events.Dispatch(reinterpret_cast<HWND>(lParam), HIWORD(wParam)) ? TRUE : FALSE;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        // The brush is returned directly, as dialog procedures do for colour messages.
        if (const auto colours = DisabledColours(message, wParam, lParam))
            return static_cast<INT_PTR>(*colours);
        return FALSE;
    default: return FALSE;
    }
}

} // namespace

// True only for OK. On any other result the form is as it was passed in.
bool EditStartCommandsWin32(HWND owner, TStartCommandsForm& form)
{
    // One initialiser per member in declared order; `form` comes first because the reference has
    // to be bound.
    TDialog state{form, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}};
    return RunDialog(owner, DialogProc, reinterpret_cast<LPARAM>(&state)) == IDOK;
}

} // namespace velmo
