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
#include "gui/win32/Font.h"
#include "gui/win32/Panel.h"
#include "gui/win32/Statics.h"
#include "gui/win32/Window.h"
#include "platform/win32/Utf8.h"

#include <string>
#include <vector>

namespace velmo {

namespace {

constexpr int FirstCommandId = 3000;

struct TDialog {
    TStartCommandsForm& form;
    TControlTable controls;
    TFontHandle bold;
    TRadioButton independent;
    TRadioButton dependent;
    TEdit common;
    std::vector<TLabel> names;
    std::vector<TEdit> boxes;           // a command box per system
    std::vector<std::wstring> accepted; // per box, the last text taken; the common box's last
    std::wstring commonAccepted;
    TCommandEvents events;
};

HFONT BoldOf(HFONT font)
{
    LOGFONTW face{};
    GetObjectW(font, sizeof face, &face);
    face.lfWeight = FW_BOLD;
    return CreateFontIndirectW(&face);
}

void SetEnables(TDialog& state)
{
    TStartCommandsForm choice;
    choice.Dependent = state.dependent.Ticked();
    // The chosen choice is the group's tab stop.
    state.independent.SetTabStop(!choice.Dependent);
    state.dependent.SetTabStop(choice.Dependent);
    for (const std::string& name : StartCommandChoiceControls())
        if (const TControl control = state.controls.Find(name))
            control.SetEnabled(StartCommandControlEnabled(choice, name));
    const bool dependent = StartCommandControlEnabled(choice, SystemRowControl);
    for (const TLabel& control : state.names)
        control.SetEnabled(dependent);
    for (const TEdit& control : state.boxes)
        control.SetEnabled(dependent);
}

void Build(HWND dialog, TDialog& state)
{
    const int dpi = DpiOf(dialog);
    SetWindowTextW(dialog, platform::win32::Utf8ToWide(state.form.Caption).c_str());
    CentreWithClientSize(dialog, Scaled(designerlayout::CommandsWidth, dpi),
                         Scaled(designerlayout::CommandsHeight, dpi), true);
    const HFONT font = DialogFontOf(dialog);
    state.bold.Reset(BoldOf(font));
    state.controls.Build(dialog, StartCommandsControls(), dpi, font, state.bold.Get());
    // OK answers Enter, Cancel Escape.
    const auto ok = state.controls.Get<TButton>("btnOk");
    ok.SetCommandId(IDOK);
    ok.SetDefault(true);
    state.controls.Get<TButton>("btnCancel").SetCommandId(IDCANCEL);
    // The two choices are one group, next to each other: Tab reaches the chosen one (an automatic
    // radio button takes the tab stop when it is chosen), the arrow keys move between the two, and
    // the command boxes follow, those of the other choice disabled and so passed over.
    state.independent = state.controls.Get<TRadioButton>("rbIndependent");
    state.dependent = state.controls.Get<TRadioButton>("rbDependent");
    state.common = state.controls.Get<TEdit>("edStartCommand");
    SetWindowPos(state.dependent.Handle(), state.independent.Handle(), 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    state.independent.StartGroup();
    TControl(GetWindow(state.dependent.Handle(), GW_HWNDNEXT)).StartGroup();

    HWND scroll = state.controls.Get("ScrollBox1").Handle();
    const auto names = state.controls.ContainerOf("pnOperatingSystems").Offset;
    const auto commands = state.controls.ContainerOf("pnStartCommands").Offset;
    const int nameWidth = ControlPlace("pnOperatingSystems")->Box.Width;
    const int commandWidth = ControlPlace("pnStartCommands")->Box.Width;
    constexpr int step = designerlayout::RowHeight;
    for (std::size_t a = 0; a < state.form.SystemNames.size(); ++a) {
        const int top = step * static_cast<int>(a);
        state.names.push_back(
            TLabel::Create({scroll, RECT{names.x, names.y + top, names.x + nameWidth, names.y + top + step}, dpi, font,
                            platform::win32::Utf8ToWide(state.form.SystemNames[a]), SS_NOPREFIX | SS_CENTERIMAGE}));
        const TEdit box = TEdit::Create(
            {scroll, RECT{commands.x, commands.y + top, commands.x + commandWidth, commands.y + top + step}, dpi, font,
             platform::win32::Utf8ToWide(state.form.PerSystem[a]), 0, FirstCommandId + static_cast<int>(a)});
        state.boxes.push_back(box);
        state.accepted.push_back(box.Text());
    }
    SetPanelContentHeight(scroll, Scaled(step * static_cast<int>(state.boxes.size()), dpi));
    state.common.SetText(platform::win32::Utf8ToWide(state.form.Common));
    state.commonAccepted = state.common.Text();
    state.independent.SetTicked(!state.form.Dependent);
    state.dependent.SetTicked(state.form.Dependent);
    SetEnables(state);

    // What the user does, once the boxes are filled: the choice enables its boxes, and each box
    // takes only what the file can store.
    for (const TRadioButton& choice : {state.independent, state.dependent})
        state.events.OnToggle(choice, [&state](bool) { SetEnables(state); });
    state.events.OnTextChange(state.common, [&state] {
        TakeOrRefuse(state.common, state.commonAccepted,
                     [&state](const std::string& text) { return CommandRefusal(state.form, text, -1); });
    });
    for (std::size_t a = 0; a < state.boxes.size(); ++a) {
        const TEdit box = state.boxes[a];
        const int system = static_cast<int>(a);
        state.events.OnTextChange(box, [box, system, &state] {
            TakeOrRefuse(
                box, state.accepted[static_cast<std::size_t>(system)],
                [&state, system](const std::string& text) { return CommandRefusal(state.form, text, system); });
        });
    }
}

void TakeForm(TDialog& state)
{
    state.form.Dependent = state.dependent.Ticked();
    state.form.Common = platform::win32::WideToUtf8(state.common.Text());
    for (std::size_t a = 0; a < state.boxes.size() && a < state.form.PerSystem.size(); ++a)
        state.form.PerSystem[a] = platform::win32::WideToUtf8(state.boxes[a].Text());
    TidyStartCommands(state.form);
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* state = reinterpret_cast<TDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        Build(dialog, *reinterpret_cast<TDialog*>(lParam));
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (id == IDOK) {
            TakeForm(*state);
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (id == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return state->events.Dispatch(reinterpret_cast<HWND>(lParam), HIWORD(wParam)) ? TRUE : FALSE;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        if (const auto colours = DisabledColours(message, wParam, lParam))
            return static_cast<INT_PTR>(*colours);
        return FALSE;
    default: return FALSE;
    }
}

} // namespace

bool EditStartCommandsWin32(HWND owner, TStartCommandsForm& form)
{
    TDialog state{form, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}};
    return RunDialog(owner, DialogProc, reinterpret_cast<LPARAM>(&state)) == IDOK;
}

} // namespace velmo
