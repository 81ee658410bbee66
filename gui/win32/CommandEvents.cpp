/*
 * Keeps a map from a control's handle and notification code to a handler, and runs the match when
 * Dispatch is called. The typed variants wrap their handler so that it reads the control's state
 * when the event comes. Giving a handler for the same control and code again replaces the former
 * one.
 */
#include "gui/win32/CommandEvents.h"

namespace velmo {

void TCommandEvents::OnClick(const TButton& button, std::function<void()> handler)
{
    handlers[{button.Handle(), BN_CLICKED}] = std::move(handler);
}

void TCommandEvents::OnToggle(const TTickButton& box, std::function<void(bool ticked)> handler)
{
    // The box is captured by value, which copies only its handle. BN_CLICKED is also OnClick's
    // code, but the handles differ.
    handlers[{box.Handle(), BN_CLICKED}] = [box, handler = std::move(handler)] { handler(box.Ticked()); };
}

void TCommandEvents::OnSelect(const TListBox& list, std::function<void(int row)> handler)
{
    handlers[{list.Handle(), LBN_SELCHANGE}] = [list, handler = std::move(handler)] { handler(list.Selected()); };
}

void TCommandEvents::OnSelect(const TComboBox& list, std::function<void(int row)> handler)
{
    handlers[{list.Handle(), CBN_SELCHANGE}] = [list, handler = std::move(handler)] { handler(list.Selected()); };
}

void TCommandEvents::OnTextChange(const TEdit& edit, std::function<void()> handler)
{
    handlers[{edit.Handle(), EN_CHANGE}] = std::move(handler);
}

void TCommandEvents::OnFocusLost(const TEdit& edit, std::function<void()> handler)
{
    handlers[{edit.Handle(), EN_KILLFOCUS}] = std::move(handler);
}

// Windows may reuse a destroyed window's handle, and a handler left behind would then answer for
// the new control.
void TCommandEvents::Forget(const TControl& control)
{
    for (auto it = handlers.begin(); it != handlers.end();)
        it = it->first.first == control.Handle() ? handlers.erase(it) : std::next(it);
}

bool TCommandEvents::Dispatch(HWND control, int code) const
{
    // A depth and not a flag, so that an inner TQuiet ending does not end the outer one.
    if (quiet > 0)
        return false;
    const auto found = handlers.find({control, code});
    if (found == handlers.end())
        return false;
    // The handler may give or drop handlers; it runs from a copy.
    const std::function<void()> handler = found->second;
    handler();
    return true;
}

} // namespace velmo
