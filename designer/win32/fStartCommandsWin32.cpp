/*
 * Runs a modal dialog that edits one common start command and one command per system, with two
 * radio buttons choosing which of them apply. EditStartCommandsWin32 keeps the dialog's state on
 * its stack and passes its address to DialogProc, which stores it and has Build make and fill the
 * controls. Build attaches the event handlers last; from then on a click runs SetEnables and a
 * text change runs TakeOrRefuse. The code here writes the caller's form in TakeForm alone, on OK,
 * so Cancel leaves it as it was.
 */
#include "designer/win32/fStartCommandsWin32.h"

#include "designer/core/uControlStates.h"
#include "designer/core/uDesignerLayout.h"
#include "designer/win32/uControlTable.h"
#include "designer/win32/uRefusingBox.h"
#include "gui/win32/uCommandEvents.h"
#include "gui/win32/uControls.h"
#include "gui/win32/uDialogTemplate.h"
#include "gui/win32/uDpi.h"
#include "gui/win32/uPanel.h"
#include "gui/win32/uWin32Font.h"
#include "gui/win32/uWindow.h"
#include "platform/win32/Win32Utf8.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

// The command box of system a gets this plus a, so system 2 has 3002, well above
// TControlTable::FirstId where the table's identifiers begin.
constexpr int FirstCommandId = 3000;

// Lives as long as the modal dialog. The event handlers keep references to it and to entries of
// accepted, so it must not move or go while the window is open.
struct TDialog {
    TStartCommandsForm& form;
    TControlTable controls;
    TFontHandle bold;
    std::vector<HWND> names;
    std::vector<HWND> boxes;            // a command box per system
    std::vector<std::wstring> accepted; // per box, the last text taken; the common box's last
    std::wstring commonAccepted;
    TCommandEvents events;
};

// Copies the dialog's font with a heavier weight. The result is a new GDI object that the caller
// must own; Build hands it to state.bold.
HFONT BoldOf(HWND dialog)
{
    LOGFONTW face{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)), sizeof face, &face);
    face.lfWeight = FW_BOLD;
    return CreateFontIndirectW(&face);
}

void SetEnables(HWND dialog, TDialog& state)
{
    // A scratch form carries the choice to the core's rules. state.form stays unwritten, because
    // the user may still cancel.
    TStartCommandsForm choice;
    choice.Dependent = IsDlgButtonChecked(dialog, state.controls.IdOf("rbDependent")) == BST_CHECKED;
    // The chosen choice is the group's tab stop.
    for (const auto* name : {"rbIndependent", "rbDependent"}) {
        HWND radio = state.controls[name];
        // True for the one button that matches the choice: with Dependent false, rbIndependent
        // gives false == false, which is true, and rbDependent gives true == false.
        const bool chosen = (name == std::string("rbDependent")) == choice.Dependent;
        const LONG_PTR style = GetWindowLongPtrW(radio, GWL_STYLE);
        SetWindowLongPtrW(radio, GWL_STYLE, chosen ? style | WS_TABSTOP : style & ~LONG_PTR{WS_TABSTOP});
    }
    for (const std::string& name : StartCommandChoiceControls())
        if (HWND control = state.controls[name])
            EnableWindow(control, StartCommandControlEnabled(choice, name));
    // The rows are made at run time, one per system, so they share the single answer for
    // SystemRowControl.
    const bool dependent = StartCommandControlEnabled(choice, SystemRowControl);
    for (HWND control : state.names)
        EnableWindow(control, dependent);
    for (HWND control : state.boxes)
        EnableWindow(control, dependent);
}

// The order matters: controls first, then their texts and the checked choice, then SetEnables,
// which reads that choice back, and the handlers at the end, so that filling the boxes is not
// taken for typing.
void Build(HWND dialog, TDialog& state)
{
    const int dpi = DpiOf(dialog);
    SetWindowTextW(dialog, platform::win32::Utf8ToWide(state.form.Caption).c_str());
    CentreWithClientSize(dialog, Scaled(designerlayout::CommandsWidth, dpi),
                         Scaled(designerlayout::CommandsHeight, dpi), true);
    const HFONT font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    state.bold.Reset(BoldOf(dialog));
    state.controls.Build(dialog, StartCommandsControls(), dpi, font, state.bold.Get());
    // OK answers Enter, Cancel Escape.
    SetWindowLongPtrW(state.controls["btnOk"], GWLP_ID, IDOK);
    // With the standard identifiers, the dialog manager's Enter and Escape arrive in DialogProc as
    // the same WM_COMMAND as a click.
    SetWindowLongPtrW(state.controls["btnCancel"], GWLP_ID, IDCANCEL);
    SendMessageW(state.controls["btnOk"], BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    // The two choices are one group, next to each other: Tab reaches the chosen one (an automatic
    // radio button takes the tab stop when it is chosen), the arrow keys move between the two, and
    // the command boxes follow, those of the other choice disabled and so passed over.
    HWND independent = state.controls["rbIndependent"];
    HWND dependent = state.controls["rbDependent"];
    // Tab and arrow keys follow the z-order, so rbDependent is moved directly behind
    // rbIndependent. This must come before GetWindow below asks what follows it.
    SetWindowPos(dependent, independent, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowLongPtrW(independent, GWL_STYLE, GetWindowLongPtrW(independent, GWL_STYLE) | WS_GROUP);
    HWND afterChoices = GetWindow(dependent, GW_HWNDNEXT);
    // A group runs until the next control with WS_GROUP; without this mark the arrow keys would go
    // on past the two choices.
    SetWindowLongPtrW(afterChoices, GWL_STYLE, GetWindowLongPtrW(afterChoices, GWL_STYLE) | WS_GROUP);

    HWND scroll = state.controls["ScrollBox1"];
    // The two panels have no windows of their own, so the rows are created in the scroll box and
    // shifted by each panel's offset there.
    const auto names = state.controls.ContainerOf("pnOperatingSystems").Offset;
    const auto commands = state.controls.ContainerOf("pnStartCommands").Offset;
    const int nameWidth = ControlPlace("pnOperatingSystems")->Box.Width;
    const int commandWidth = ControlPlace("pnStartCommands")->Box.Width;
    // Unscaled, like the offsets and widths: MakeControl is given the dpi along with the
    // rectangle. Row 0 starts at the offset itself, row 2 two steps below it.
    constexpr int step = designerlayout::RowHeight;
    for (std::size_t a = 0; a < state.form.SystemNames.size(); ++a) {
        const int top = step * static_cast<int>(a);
        state.names.push_back(MakeControl(scroll,
                                          {L"STATIC", WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE, 0, 0,
                                           RECT{names.x, names.y + top, names.x + nameWidth, names.y + top + step},
                                           platform::win32::Utf8ToWide(state.form.SystemNames[a])},
                                          dpi, font));
        HWND box = MakeControl(scroll,
                               {WC_EDITW, WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                                FirstCommandId + static_cast<int>(a),
                                RECT{commands.x, commands.y + top, commands.x + commandWidth, commands.y + top + step},
                                platform::win32::Utf8ToWide(state.form.PerSystem[a])},
                               dpi, font);
        state.boxes.push_back(box);
        // Read back from the box instead of taken from the form, so that later comparisons are
        // with the text as the control holds it.
        state.accepted.push_back(WindowText(box));
    }
    // The panel's height is in real pixels, hence Scaled here though the rows' rectangles are not.
    SetPanelContentHeight(scroll, Scaled(step * static_cast<int>(state.boxes.size()), dpi));
    SetWindowTextW(state.controls["edStartCommand"], platform::win32::Utf8ToWide(state.form.Common).c_str());
    state.commonAccepted = WindowText(state.controls["edStartCommand"]);
    // Must precede SetEnables, which asks the buttons and not the form.
    CheckRadioButton(dialog, state.controls.IdOf("rbIndependent"), state.controls.IdOf("rbDependent"),
                     state.controls.IdOf(state.form.Dependent ? "rbDependent" : "rbIndependent"));
    SetEnables(dialog, state);

    // What the user does, once the boxes are filled: the choice enables its boxes, and each box
    // takes only what the file can store.
    for (HWND choice : {independent, dependent})
        state.events.OnClick(choice, [dialog, &state] { SetEnables(dialog, state); });
    // The -1 stands for the common box where the other boxes pass their system's index.
    HWND common = state.controls["edStartCommand"];
    state.events.OnTextChange(common, [common, &state] {
        TakeOrRefuse(common, state.commonAccepted,
                     [&state](const std::string& text) { return CommandRefusal(state.form, text, -1); });
    });
    // accepted has its final size by now, so the reference each handler passes to TakeOrRefuse
    // stays valid. The index is captured by value because the loop's variable is gone when the
    // handler runs.
    for (std::size_t a = 0; a < state.boxes.size(); ++a) {
        HWND box = state.boxes[a];
        const int system = static_cast<int>(a);
        state.events.OnTextChange(box, [box, system, &state] {
            TakeOrRefuse(
                box, state.accepted[static_cast<std::size_t>(system)],
                [&state, system](const std::string& text) { return CommandRefusal(state.form, text, system); });
        });
    }
}

// Copies the controls into the caller's form. Both commands are taken, also those of the choice
// that is disabled, and TidyStartCommands then works on the complete form.
void TakeForm(HWND dialog, TDialog& state)
{
    state.form.Dependent = IsDlgButtonChecked(dialog, state.controls.IdOf("rbDependent")) == BST_CHECKED;
    state.form.Common = platform::win32::WideToUtf8(WindowText(state.controls["edStartCommand"]));
    // Bounded by both lists, so a box without an entry in the form is passed over.
    for (std::size_t a = 0; a < state.boxes.size() && a < state.form.PerSystem.size(); ++a)
        state.form.PerSystem[a] = platform::win32::WideToUtf8(WindowText(state.boxes[a]));
    TidyStartCommands(state.form);
}

// state is null until WM_INITDIALOG has stored it; the colour messages and the default branch do
// not use it.
INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* state = reinterpret_cast<TDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        // Stored before Build, since creating and filling edit boxes can send notifications back
        // here while Build is still running.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        Build(dialog, *reinterpret_cast<TDialog*>(lParam));
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (id == IDOK) {
            TakeForm(dialog, *state);
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (id == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        // For a control's notification lParam is its window and the high word the code, such as
        // EN_CHANGE. FALSE leaves what no handler took to the dialog manager.
        return state->events.Dispatch(reinterpret_cast<HWND>(lParam), HIWORD(wParam)) ? TRUE : FALSE;
    }
    // The brush is returned directly: for the colour messages the dialog manager passes on the
    // procedure's own return value.
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        if (const auto colours = DisabledColours(message, wParam, lParam))
            return static_cast<INT_PTR>(*colours);
        return FALSE;
    default: return FALSE;
    }
}

} // namespace

// True when the user pressed OK, with the form updated; any other end gives false.
bool EditStartCommandsWin32(HWND owner, TStartCommandsForm& form)
{
    TDialog state{form, {}, {}, {}, {}, {}, {}, {}};
    return RunDialog(owner, DialogProc, reinterpret_cast<LPARAM>(&state)) == IDOK;
}
