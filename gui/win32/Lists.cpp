/*
 * Drives the system's list box and drop-down list by messages. The controls hold the rows and the
 * selection, so each call asks or changes the window itself and nothing is cached here.
 */
#include "gui/win32/Lists.h"

#include <commctrl.h>

namespace velmo {

TListBox TListBox::Create(const TCreateArgs& args)
{
    return TListBox(
        Make(WC_LISTBOXW, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, args));
}

void TListBox::SetRows(const std::vector<std::wstring>& rows) const
{
    // Adding appends to what is there, so the old rows go first.
    SendMessageW(hwnd, LB_RESETCONTENT, 0, 0);
    for (const std::wstring& row : rows)
        SendMessageW(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
}

void TListBox::SetRow(int row, const std::wstring& text) const
{
    // A list box cannot change a row's text in place, so the row is deleted and inserted again.
    // Deleting the selected row drops the selection, so it is noted before.
    const bool selected = Selected() == row;
    SendMessageW(hwnd, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
    SendMessageW(hwnd, LB_INSERTSTRING, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.c_str()));
    if (selected)
        Select(row);
}

int TListBox::Selected() const
{
    // LB_ERR is -1, which serves as no row.
    return static_cast<int>(SendMessageW(hwnd, LB_GETCURSEL, 0, 0));
}

void TListBox::Select(int row) const
{
    SendMessageW(hwnd, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

TComboBox TComboBox::Create(const TCreateArgs& args)
{
    return TComboBox(Make(WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, args));
}

void TComboBox::SetRows(const std::vector<std::wstring>& rows) const
{
    SendMessageW(hwnd, CB_RESETCONTENT, 0, 0);
    for (const std::wstring& row : rows)
        SendMessageW(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
}

int TComboBox::Count() const
{
    return static_cast<int>(SendMessageW(hwnd, CB_GETCOUNT, 0, 0));
}

int TComboBox::Selected() const
{
    return static_cast<int>(SendMessageW(hwnd, CB_GETCURSEL, 0, 0));
}

void TComboBox::Select(int row) const
{
    // Sends the parent no CBN_SELCHANGE; -1 clears the selection.
    SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

bool TComboBox::SelectText(const std::wstring& text) const
{
    // -1 starts the search at the top; case is ignored.
    return SendMessageW(hwnd, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str())) !=
           CB_ERR;
}

LRESULT TComboBox::RowData(int row) const
{
    return SendMessageW(hwnd, CB_GETITEMDATA, static_cast<WPARAM>(row), 0);
}

void TComboBox::SetRowHeight(int pixels) const
{
    // Item 0 stands for all the list's rows; -1 would mean the closed box.
    SendMessageW(hwnd, CB_SETITEMHEIGHT, 0, pixels);
}

} // namespace velmo
