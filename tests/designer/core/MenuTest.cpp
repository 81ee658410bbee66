// The menu bar's table: what both front ends build their menus and shortcuts from.
#include "designer/core/DesignerLayout.h"
#include "designer/core/DesignerMenu.h"

#include <gtest/gtest.h>

#include <set>

namespace velmo {

namespace {

TEST(DesignerMenu, ShortcutsAreKeysBothSystemsTake)
{
    struct Case {
        const char* Shortcut;
        bool Control;
        char Key;
    };
    for (const Case& c : {Case{"Ctrl+N", true, 'N'}, Case{"Ctrl+W", true, 'W'}, Case{"", false, 0},
                          Case{"Ctrl+", false, 0}, Case{"Ctrl+F12", false, 0}, Case{"Alt+N", false, 0}}) {
        const TShortcutKey key = ShortcutKey(c.Shortcut);
        EXPECT_EQ(key.Key, c.Key) << c.Shortcut;
        EXPECT_EQ(key.Control, c.Control) << c.Shortcut;
    }
    // Every shortcut of the table is one SetupDesigner.exe makes an accelerator of, no two alike,
    // and no menu underlines one letter twice.
    std::set<std::string> shortcuts;
    std::set<int> commands;
    for (const TMenu& menu : DesignerMenus()) {
        std::vector<std::string> captions;
        for (const TMenuEntry& entry : menu.Entries) {
            captions.emplace_back(entry.Caption);
            EXPECT_TRUE(commands.insert(static_cast<int>(entry.Command)).second) << entry.Name;
            if (!*entry.Shortcut)
                continue;
            EXPECT_NE(ShortcutKey(entry.Shortcut).Key, 0) << entry.Shortcut;
            EXPECT_TRUE(shortcuts.insert(entry.Shortcut).second) << entry.Shortcut;
        }
        EXPECT_EQ(RepeatedMnemonics(captions), "") << menu.Name;
    }
    EXPECT_EQ(SeparatorName(DesignerMenus()[0], 2), "mnuFileSeperator2");
}

} // namespace

} // namespace velmo
