#pragma once
// Lists of text rows: a list box, and a drop-down list (a combo box the user only picks from).
// Rows are counted from 0; -1 is no row.

#include "gui/win32/Control.h"

#include <string>
#include <vector>

namespace velmo {

class TListBox : public TControl {
public:
    using TControl::TControl;
    static TListBox Create(const TCreateArgs& args);
    static bool Is(HWND window) { return OfClass(window, L"ListBox"); }

    // The rows, replacing what it showed.
    void SetRows(const std::vector<std::wstring>& rows) const;
    // Shows `text` as row `row` in place of what it was.
    void SetRow(int row, const std::wstring& text) const;
    int Selected() const;
    void Select(int row) const;
};

class TComboBox : public TControl {
public:
    using TControl::TControl;
    // The args' place is the closed box's width and the open list's height.
    static TComboBox Create(const TCreateArgs& args);
    static bool Is(HWND window) { return OfClass(window, L"ComboBox"); }

    void SetRows(const std::vector<std::wstring>& rows) const;
    int Count() const;
    int Selected() const;
    void Select(int row) const;
    // Selects the first row that starts with `text`; false when none does.
    bool SelectText(const std::wstring& text) const;
    // The number a row carries besides its text.
    LRESULT RowData(int row) const;
    // The height of the rows of the open list, in pixels.
    void SetRowHeight(int pixels) const;
};

} // namespace velmo
