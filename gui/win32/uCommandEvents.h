#pragma once
// What a window's controls report through WM_COMMAND, as typed events: the window gives each
// control's handler once, by the control's handle, and hands every notification to Dispatch,
// which runs the handler of that control for that kind of event. While the program fills its
// controls it holds Quiet(), and no handler runs: a change heard then is not the user's.

#include <windows.h>

#include <functional>
#include <map>
#include <utility>

class TCommandEvents {
public:
    // A push button pressed.
    void OnClick(HWND button, std::function<void()> handler);
    // A check box clicked: whether it is now ticked.
    void OnToggle(HWND checkBox, std::function<void(bool ticked)> handler);
    // A list box's or drop-down list's selection changed: the row chosen, -1 for none.
    void OnSelect(HWND list, std::function<void(int row)> handler);
    // An edit box's text changed.
    void OnTextChange(HWND edit, std::function<void()> handler);
    // Drops the handlers of a control about to be destroyed.
    void Forget(HWND control);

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
