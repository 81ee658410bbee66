/*
 * Keeps the two menus in one table, built on the first call and handed out by reference
 * afterwards, and works out the separator names and shortcut keys that go with it.
 */
#include "designer/core/DesignerMenu.h"

namespace velmo {

const std::vector<TMenu>& DesignerMenus()
{
    static const std::vector<TMenu> menus = {
        {"mnuFile",
         "&File",
         {
             {TMenuCommand::New, "acNew", "&New", "Ctrl+N"},
             {TMenuCommand::Open, "acOpen", "&Open", "Ctrl+O"},
             {TMenuCommand::Save, "acSave", "&Save", "Ctrl+S"},
             {TMenuCommand::SaveAs, "acSaveAs", "Save &As", ""},
             {TMenuCommand::Print, "acPrint", "Print", "Ctrl+P", true},
             {TMenuCommand::ExportSummaryPdf, "acExportSummaryPdf", "Export Summary as PDF\u2026", "", false, true},
             {TMenuCommand::Publish, "acPublishDisc", "Publish disc...", ""},
             {TMenuCommand::Exit, "acExit", "E&xit", "", true},
         }},
        {"mnuPreview", "&Preview", {{TMenuCommand::Preview, "acPreview", "Previe&w", "Ctrl+W"}}},
    };
    return menus;
}

std::string SeparatorName(const TMenu& menu, int separator)
{
    // The name the window's separators have always had, spelling included.
    return std::string(menu.Name) + "Seperator" + std::to_string(separator);
}

TShortcutKey ShortcutKey(const std::string& shortcut)
{
    const std::string control = "Ctrl+";
    // The prefix must match exactly and leave one character: "Ctrl+N" gives {true, 'N'}, while
    // "ctrl+n" and "Ctrl+F5" fall through to the empty result.
    if (shortcut.size() == control.size() + 1 && shortcut.compare(0, control.size(), control) == 0)
        return {true, shortcut.back()};
    // A single character is a key pressed without Ctrl, so "N" gives {false, 'N'}.
    if (shortcut.size() == 1)
        return {false, shortcut[0]};
    return {};
}

} // namespace velmo
