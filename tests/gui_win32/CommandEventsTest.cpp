// The typed events of a window's controls: each handler runs for its own control and kind of
// notification only, never while the program fills its controls, and not after its control went.
#include "gui/win32/CommandEvents.h"

#include <gtest/gtest.h>

#include <string>

namespace velmo {

namespace {

// Real controls answer the toggle's and the selection's questions: message-only windows, which
// Wine makes without a screen (a drop-down list it does not make so).
struct TControls {
    HWND Check = Make(L"BUTTON", BS_AUTOCHECKBOX);
    HWND List = Make(L"LISTBOX", 0);
    HWND Edit = Make(L"EDIT", 0);
    HWND Other = Make(L"STATIC", 0);
    ~TControls()
    {
        for (HWND control : {Check, List, Edit, Other})
            DestroyWindow(control);
    }
    static HWND Make(const wchar_t* kind, DWORD style)
    {
        return CreateWindowExW(0, kind, L"", style, 0, 0, 100, 100, HWND_MESSAGE, nullptr, nullptr, nullptr);
    }
};

} // namespace

TEST(CommandEvents, EachHandlerHearsItsOwnControlAndKind)
{
    TControls c;
    ASSERT_TRUE(c.Check && c.List && c.Edit && c.Other);
    TCommandEvents events;
    std::string heard;
    const TCheckBox check(c.Check);
    const TListBox list(c.List);
    const TEdit edit(c.Edit);
    events.OnToggle(check, [&](bool ticked) { heard += ticked ? "ticked " : "unticked "; });
    events.OnSelect(list, [&](int row) { heard += "list " + std::to_string(row) + " "; });
    events.OnTextChange(edit, [&] { heard += "text "; });
    events.OnFocusLost(edit, [&] { heard += "left "; });
    list.SetRows({L"a", L"b", L"c"});
    list.Select(2);
    check.SetTicked(true);

    EXPECT_TRUE(events.Dispatch(c.Check, BN_CLICKED));
    EXPECT_TRUE(events.Dispatch(c.List, LBN_SELCHANGE));
    EXPECT_TRUE(events.Dispatch(c.Edit, EN_CHANGE));
    EXPECT_TRUE(events.Dispatch(c.Edit, EN_KILLFOCUS));
    // Another kind of notification, or a control without handlers, runs nothing.
    EXPECT_FALSE(events.Dispatch(c.Edit, EN_SETFOCUS));
    EXPECT_FALSE(events.Dispatch(c.Other, BN_CLICKED));
    EXPECT_EQ(heard, "ticked list 2 text left ");
}

TEST(CommandEvents, QuietHoldsEveryHandlerBackUntilItsLastGuardEnds)
{
    TCommandEvents events;
    const auto button = reinterpret_cast<HWND>(0x10);
    int clicks = 0;
    events.OnClick(TButton(button), [&] { ++clicks; });
    {
        const auto outer = events.Quiet();
        {
            const auto inner = events.Quiet();
            EXPECT_FALSE(events.Dispatch(button, BN_CLICKED));
        }
        EXPECT_FALSE(events.Dispatch(button, BN_CLICKED)) << "the outer guard still holds";
    }
    EXPECT_TRUE(events.Dispatch(button, BN_CLICKED));
    EXPECT_EQ(clicks, 1);
}

TEST(CommandEvents, AForgottenControlIsNotHeardAndAHandlerMayReplaceHandlers)
{
    TCommandEvents events;
    const auto row = reinterpret_cast<HWND>(0x20);
    const auto other = reinterpret_cast<HWND>(0x30);
    int rowClicks = 0;
    int otherClicks = 0;
    events.OnClick(TButton(other), [&] { ++otherClicks; });
    // As a rebuild of the rows does from a click: its own handler is dropped while it runs.
    events.OnClick(TButton(row), [&] {
        ++rowClicks;
        events.Forget(TControl(row));
        events.OnTextChange(TEdit(row), [] {});
    });
    EXPECT_TRUE(events.Dispatch(row, BN_CLICKED));
    EXPECT_FALSE(events.Dispatch(row, BN_CLICKED));
    EXPECT_TRUE(events.Dispatch(other, BN_CLICKED));
    EXPECT_EQ(rowClicks, 1);
    EXPECT_EQ(otherClicks, 1);
}

} // namespace velmo
