#pragma once
// A tab control: the row of tabs over the pages, which are panels beside it (Panel.h) that the
// window shows and hides as the selected tab changes.

#include "gui/win32/Control.h"

namespace velmo {

class TTabs : public TControl {
public:
    using TControl::TControl;
    static TTabs Create(const TCreateArgs& args);
    static bool Is(HWND window);

    // Adds a tab at the end.
    void AddTab(const std::wstring& caption) const;
    int Selected() const;
    void Select(int tab) const;
    // Where a page lies: the area below the tabs, in the parent's client pixels.
    RECT PageArea() const;
};

} // namespace velmo
