#pragma once
// A list of check boxes drawn as a check list is on a form: no border, the button face behind it,
// rows of one height, greyed with the list when it is disabled, a scroll bar (and the wheel) when
// they do not fit. The arrow keys, Home and End move among the rows, keeping the current one
// shown; Space ticks the current one, a click on a box ticks it. Ticks the program sets tell
// nobody; a tick by the user calls the list's tick handler.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// The window class of the list: make it as any control of that class (CreateWindowExW).
const wchar_t* CheckListClass();

// The rows' height in pixels (at the window's dots per inch).
void SetCheckListRowHeight(HWND list, int pixels);
// The rows, each a name and its tick.
void SetCheckListRows(HWND list, const std::vector<std::wstring>& names, const std::vector<bool>& ticks);
bool CheckListTicked(HWND list, int row);
// Called with the row and its new tick when the user ticks or unticks a row.
void OnCheckListTick(HWND list, std::function<void(int row, bool ticked)> handler);
