#pragma once
// A list of check boxes drawn as a check list is on a form: no border, the button face behind it,
// rows of one height, greyed with the list when it is disabled, a scroll bar (and the wheel) when
// they do not fit. The arrow keys, Home and End move among the rows, keeping the current one
// shown; Space ticks the current one, a click on a box ticks it. Ticks the program sets tell
// nobody; a tick by the user calls the list's tick handler.

#include "gui/win32/Control.h"

#include <functional>
#include <string>
#include <vector>

namespace velmo {

class TCheckList : public TControl {
public:
    using TControl::TControl;
    static TCheckList Create(const TCreateArgs& args);
    static bool Is(HWND window);

    // The rows' height in pixels (at the window's dots per inch).
    void SetRowHeight(int pixels) const;
    // The rows, each a name and its tick.
    void SetRows(const std::vector<std::wstring>& names, const std::vector<bool>& ticks) const;
    bool Ticked(int row) const;
    // Called with the row and its new tick when the user ticks or unticks a row.
    void OnTick(std::function<void(int row, bool ticked)> handler) const;
};

} // namespace velmo
