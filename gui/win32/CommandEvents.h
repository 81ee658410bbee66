#pragma once
// What a window's controls report through WM_COMMAND, as typed events: the window gives each
// control's handler once, of the kind its type reports (a button's click, a check box's tick, a
// list's row, an edit box's change), and hands every notification to Dispatch, which runs the
// handler of that control for that kind of event. While the program fills its
// controls it holds Quiet(), and no handler runs: a change heard then is not the user's.

#include "gui/win32/Buttons.h"
#include "gui/win32/Edit.h"
#include "gui/win32/Lists.h"

#include <windows.h>

#include <functional>
#include <map>
#include <utility>

namespace velmo {

class TCommandEvents {
public:
    // A push button pressed.
    void OnClick(const TButton& button, std::function<void()> handler);
    // A check box or radio button clicked: whether it is now ticked.
    void OnToggle(const TTickButton& box, std::function<void(bool ticked)> handler);
    // A list's selection changed: the row chosen, -1 for none.
    void OnSelect(const TListBox& list, std::function<void(int row)> handler);
    void OnSelect(const TComboBox& list, std::function<void(int row)> handler);
    // An edit box's text changed, or the box lost the focus.
    void OnTextChange(const TEdit& edit, std::function<void()> handler);
    void OnFocusLost(const TEdit& edit, std::function<void()> handler);
    // Drops the handlers of a control about to be destroyed.
    void Forget(const TControl& control);

    // Runs the handler of `control` for the notification `code`; false when it has none (or
    // while quiet).
    bool Dispatch(HWND control, int code) const;

    class TQuiet {
    public:
        explicit TQuiet(int& depth) : depth(depth) { ++depth; }
        ~TQuiet() { --depth; }
        TQuiet(const TQuiet&) = delete;
        TQuiet& operator=(const TQuiet&) = delete;

    private:
        int& depth;
    };
    // No handler runs while the answer lives; it may be held again inside.
    [[nodiscard]] TQuiet Quiet() { return TQuiet(quiet); }

private:
    std::map<std::pair<HWND, int>, std::function<void()>> handlers;
    int quiet = 0;
};

} // namespace velmo
