#pragma once
// The designer's menu bar as both front ends build it: the File and Preview menus, each entry's
// command, caption, shortcut and the separators between them. An entry a front end cannot offer
// says so; that front end leaves it out.

#include <string>
#include <vector>

namespace velmo {

enum class TMenuCommand { New, Open, Save, SaveAs, Print, ExportSummaryPdf, Publish, Exit, Preview };

struct TMenuEntry {
    TMenuCommand Command;
    const char* Name;     // the entry's object name ("acNew"), by which the tests find it
    const char* Caption;  // UTF-8, "&" before the underlined letter
    const char* Shortcut; // "Ctrl+N"; empty: none
    bool SeparatorBefore = false;
    bool QtOnly = false; // PDF export: SetupDesigner.exe prints through the system's printers
};

struct TMenu {
    const char* Name;    // "mnuFile"
    const char* Caption; // "&File"
    std::vector<TMenuEntry> Entries;
};

const std::vector<TMenu>& DesignerMenus();

// The name of separator `separator` of `menu`, counted from 1 ("mnuFileSeperator1").
std::string SeparatorName(const TMenu& menu, int separator);

// A shortcut's parts: whether it wants Ctrl, and its key ('N'); none for an empty shortcut.
struct TShortcutKey {
    bool Control = false;
    char Key = 0;
};
TShortcutKey ShortcutKey(const std::string& shortcut);

} // namespace velmo
