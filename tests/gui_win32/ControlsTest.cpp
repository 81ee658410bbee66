// The typed controls: what their accessors set is what the control then holds, and each kind
// knows its own windows, so that a control looked up as the wrong kind is caught.
#include "gui/win32/Buttons.h"
#include "gui/win32/Edit.h"
#include "gui/win32/Lists.h"
#include "gui/win32/Statics.h"
#include "gui/win32/Tabs.h"

#include <gtest/gtest.h>

#include <string>

namespace velmo {

namespace {

// Message-only windows: Wine makes them without a screen.
HWND Make(const wchar_t* kind, DWORD style)
{
    // A failed creation gives a null handle, which the test of the kinds asserts against for each
    // window before it asks about it.
    return CreateWindowExW(0, kind, L"", style, 0, 0, 100, 100, HWND_MESSAGE, nullptr, nullptr, nullptr);
}

// Owns its windows: the initialisers create them and the destructor destroys them, so an object of
// this type must not be copied, or the same handles would be destroyed twice.
struct TWindows {
    HWND Push = Make(L"BUTTON", BS_PUSHBUTTON);
    HWND Check = Make(L"BUTTON", BS_AUTOCHECKBOX);
    HWND Radio = Make(L"BUTTON", BS_AUTORADIOBUTTON);
    HWND Group = Make(L"BUTTON", BS_GROUPBOX);
    HWND Edit = Make(L"EDIT", ES_AUTOHSCROLL);
    HWND List = Make(L"LISTBOX", LBS_NOTIFY);
    HWND Label = Make(L"STATIC", SS_LEFT);
    ~TWindows()
    {
        for (HWND window : {Push, Check, Radio, Group, Edit, List, Label})
            DestroyWindow(window);
    }
};

// Reads the text from the control itself, so that a test does not have to rely on the list class
// to check its own writing.
std::wstring RowText(const TListBox& list, int row)
{
    // LB_GETTEXT is not told how large the buffer is, so a row's text may have at most 255
    // characters besides its closing null. The row must exist.
    std::wstring text(256, L'\0');
    // The message answers the length without the closing null; for "Utilities" the 256 characters
    // are cut to 9.
    text.resize(static_cast<std::size_t>(
        SendMessageW(list.Handle(), LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

} // namespace

TEST(Controls, EachKindKnowsItsOwnWindows)
{
    TWindows w;
    // The flags are the expected answers of the Is functions, in the order in which the loop asks
    // them.
    struct TCase {
        const char* Name;
        HWND Window;
        bool Button, Check, Radio, Group, Edit, List, Label;
    };
    // Each row has one true flag. The first four windows share the class BUTTON and differ in
    // style alone, so the class name is not enough to tell them apart.
    const TCase cases[] = {
        {"push button", w.Push, true, false, false, false, false, false, false},
        {"check box", w.Check, false, true, false, false, false, false, false},
        {"radio button", w.Radio, false, false, true, false, false, false, false},
        {"group box", w.Group, false, false, false, true, false, false, false},
        {"edit box", w.Edit, false, false, false, false, true, false, false},
        {"list box", w.List, false, false, false, false, false, true, false},
        {"label", w.Label, false, false, false, false, false, false, true},
    };
    for (const TCase& c : cases) {
        ASSERT_TRUE(c.Window) << c.Name;
        EXPECT_EQ(TButton::Is(c.Window), c.Button) << c.Name;
        EXPECT_EQ(TCheckBox::Is(c.Window), c.Check) << c.Name;
        EXPECT_EQ(TRadioButton::Is(c.Window), c.Radio) << c.Name;
        EXPECT_EQ(TGroupBox::Is(c.Window), c.Group) << c.Name;
        EXPECT_EQ(TEdit::Is(c.Window), c.Edit) << c.Name;
        EXPECT_EQ(TListBox::Is(c.Window), c.List) << c.Name;
        EXPECT_EQ(TLabel::Is(c.Window), c.Label) << c.Name;
        // None of the windows is a tab control, so this answer is false in every row and needs no
        // column.
        EXPECT_FALSE(TTabs::Is(c.Window)) << c.Name;
    }
    // A null handle, as a failed lookup gives, is answered with false.
    EXPECT_FALSE(TEdit::Is(nullptr));
}

TEST(Controls, AccessorsSetWhatTheControlThenHolds)
{
    TWindows w;
    const TEdit edit(w.Edit);
    edit.SetText(L"Velmo Drivers");
    EXPECT_EQ(edit.Text(), L"Velmo Drivers");
    edit.SetCaret(5);
    EXPECT_EQ(edit.Caret(), 5u);
    // The selection now runs from 0 to 13, the length of "Velmo Drivers". Caret gives its start,
    // not its end.
    edit.SelectAll();
    EXPECT_EQ(edit.Caret(), 0u) << "the selection starts at the text's start";

    const TCheckBox check(w.Check);
    EXPECT_FALSE(check.Ticked());
    check.SetTicked(true);
    EXPECT_TRUE(check.Ticked());
    check.SetTicked(false);
    EXPECT_FALSE(check.Ticked());

    const TControl label(w.Label);
    label.SetEnabled(false);
    EXPECT_FALSE(label.Enabled());
    label.SetEnabled(true);
    EXPECT_TRUE(label.Enabled());
}

TEST(Controls, AListBoxRowRenamedInPlaceKeepsTheSelection)
{
    TWindows w;
    const TListBox list(w.List);
    list.SetRows({L"Drivers", L"Tools", L"Manual"});
    // -1 stands for no selection; filling the list does not select a row by itself.
    EXPECT_EQ(list.Selected(), -1);
    list.Select(1);
    // A list box has no message that changes a row's text. A rename therefore removes the row and
    // inserts a new one, which drops the selection if that row had it, so SetRow has to select it
    // again.
    list.SetRow(1, L"Utilities");
    EXPECT_EQ(list.Selected(), 1);
    EXPECT_EQ(RowText(list, 1), L"Utilities");
    // Another row renamed leaves the selection where it was.
    list.SetRow(2, L"Handbook");
    EXPECT_EQ(list.Selected(), 1);
    EXPECT_EQ(RowText(list, 2), L"Handbook");
    // The rows anew: none selected, the old rows gone.
    list.SetRows({L"One"});
    // One row, not four: SetRows replaces the three old rows and does not append to them.
    EXPECT_EQ(SendMessageW(list.Handle(), LB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(RowText(list, 0), L"One");
}

} // namespace velmo
