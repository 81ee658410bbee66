/*
 * Holds the layout of the designer window and its two dialogs as constant tables, and answers
 * questions about control names and captions. A control names its parent, and its left, top, width
 * and height are measured inside that parent; an empty parent means the window itself.
 * ControlPlace searches the three tables by name, so a name must be unique across all of them. The
 * mnemonic functions work on any captions passed in and do not read the tables.
 */
#include "designer/core/DesignerLayout.h"

#include "project/CodePages.h"
#include "project/WebSite.h"

#include <cctype>

namespace velmo {

// Parents stand before their children, and the order of the rows is also the tab order, so moving
// a row changes more than its place in the source. Neighbouring rectangles are tied together by
// their numbers: lbxInstallationButtons ends at 40 + 82 = 122, where btnAdd and btnDelete begin,
// and these two span 16 to 76 and 76 to 137, exactly the width of the list (16 + 121). Resizing
// one means adjusting the others. The true after the caption marks a hidden control; such controls
// keep their rows because their settings still travel with the document.
const std::vector<TControlPlace>& DesignerControls()
{
    // clang-format off
    static const std::vector<TControlPlace> controls = {
        {"PageControl1", "", TControlKind::Tabs, {0, 8, 657, 329}, "", false},
        {"tbGeneral", "PageControl1", TControlKind::Page, {0, 0, 0, 0}, "&General", false},
        {"lblTemplate", "tbGeneral", TControlKind::BoldLabel, {16, 16, 45, 13}, "General", false},
        {"lblProductNumber", "tbGeneral", TControlKind::Label, {16, 40, 77, 13}, "Product Number", false},
        {"edProductNumber", "tbGeneral", TControlKind::Edit, {104, 40, 209, 21}, "", false},
        {"lblTitle", "tbGeneral", TControlKind::Label, {16, 64, 20, 13}, "Title", false},
        {"edTitle", "tbGeneral", TControlKind::Edit, {104, 64, 201, 21}, "", false},
        {"btnTitleFont", "tbGeneral", TControlKind::Button, {298, 64, 15, 21}, "...", false},
        {"lblCopyright", "tbGeneral", TControlKind::Label, {16, 88, 69, 13}, "Copyright Year", false},
        {"edCopyright", "tbGeneral", TControlKind::Edit, {104, 88, 209, 21}, "", false},
        {"lblIcon", "tbGeneral", TControlKind::Label, {16, 112, 21, 13}, "Icon", false},
        {"cmbIcons", "tbGeneral", TControlKind::Combo, {104, 112, 209, 21}, "", false},
        {"imIcon", "tbGeneral", TControlKind::Picture, {320, 112, 32, 32}, "", false},
        {"chkRunProgramAfterReboot", "tbGeneral", TControlKind::Check, {16, 168, 145, 17}, "Run program after reboot", false},
        {"lblOptionalMenuButtons", "tbGeneral", TControlKind::BoldLabel, {16, 200, 128, 13}, "Optional menu buttons", false},
        {"chkRegistrationVelmoProducts", "tbGeneral", TControlKind::Check, {16, 224, 153, 17}, "Registration Velmo products", false},
        {"chkGotoProducts", "tbGeneral", TControlKind::Check, {16, 248, 177, 17}, "", false},
        {"chkReadManual", "tbGeneral", TControlKind::Check, {16, 272, 89, 17}, "Read manual", false},
        {"shVerticalLine", "tbGeneral", TControlKind::Line, {364, -16, 1, 320}, "", false},
        {"lblLanguagesManual", "tbGeneral", TControlKind::BoldLabel, {394, 16, 107, 13}, "Languages manual", false},
        {"chklbxManual", "tbGeneral", TControlKind::CheckList, {392, 37, 145, 196}, "", false},
        {"lblAcrobatReaderLocation", "tbGeneral", TControlKind::BoldLabel, {392, 248, 143, 13}, "Location Acrobat Reader", false},
        {"edLocationAcrobatreader", "tbGeneral", TControlKind::Edit, {392, 264, 233, 21}, "", false},
        {"lblProductGroup", "tbGeneral", TControlKind::Label, {200, 144, 66, 13}, "Product Group", true, "bla"},
        {"cmbProductGroup", "tbGeneral", TControlKind::Combo, {272, 140, 81, 21}, "", true},
        {"lblFotoFileName", "tbGeneral", TControlKind::Label, {200, 168, 66, 13}, "Filename Photo", true},
        {"edFotoFileName", "tbGeneral", TControlKind::Edit, {272, 164, 81, 21}, "", true},
        {"lblVersion", "tbGeneral", TControlKind::Label, {200, 192, 66, 13}, "Version", true},
        {"edVersion", "tbGeneral", TControlKind::Edit, {272, 188, 81, 21}, "", true},
        {"lblFilenameVXD", "tbGeneral", TControlKind::Label, {200, 216, 66, 13}, "Filename (VXD)", true},
        {"edFilenameVXD", "tbGeneral", TControlKind::Edit, {272, 212, 81, 21}, "", true},
        {"lblFont", "tbGeneral", TControlKind::Label, {200, 240, 30, 13}, "Font", true},
        {"chkDriverUpdate", "tbGeneral", TControlKind::Check, {200, 272, 150, 17}, "Add link for Driver Update to Start Menu", true, "", true},
        // Last in the tab order, after the hidden settings' boxes.
        {"chkConvenience", "tbGeneral", TControlKind::Check, {16, 144, 129, 17}, "Convenience product", false},
        {"tbInstallationButtons", "PageControl1", TControlKind::Page, {0, 0, 0, 0}, "&Installation Buttons", false},
        {"lblInstallationButtons", "tbInstallationButtons", TControlKind::BoldLabel, {18, 24, 110, 13}, "Installation Buttons", false},
        {"lbxInstallationButtons", "tbInstallationButtons", TControlKind::List, {16, 40, 121, 82}, "", false},
        {"btnAdd", "tbInstallationButtons", TControlKind::Button, {16, 122, 60, 21}, "&Add", false},
        {"btnDelete", "tbInstallationButtons", TControlKind::Button, {76, 122, 61, 21}, "&Delete", false},
        {"btnMoveUp", "tbInstallationButtons", TControlKind::ArrowUp, {138, 40, 14, 21}, "", false},
        {"btnMoveDown", "tbInstallationButtons", TControlKind::ArrowDown, {138, 62, 14, 21}, "", false},
        {"btnSystems", "tbInstallationButtons", TControlKind::Button, {16, 152, 121, 21}, "Operating &Systems...", false},
        {"gbSelectedButton", "tbInstallationButtons", TControlKind::Group, {153, 24, 488, 273}, "Selected Button", false},
        {"lblSelectedButtonName", "gbSelectedButton", TControlKind::Label, {16, 28, 28, 13}, "Name", false},
        {"edSelectedButtonName", "gbSelectedButton", TControlKind::Edit, {87, 24, 200, 21}, "", false},
        {"lblSelectedButtonLanguage", "gbSelectedButton", TControlKind::BoldLabel, {16, 66, 57, 13}, "Language", false},
        {"lblSelectedButtonTitle", "gbSelectedButton", TControlKind::BoldLabel, {87, 66, 26, 13}, "Title", false},
        {"lblHint", "gbSelectedButton", TControlKind::BoldLabel, {286, 66, 24, 13}, "Hint", true},
        {"scrbxSelectedButton", "gbSelectedButton", TControlKind::Scroll, {16, 84, 313, 168}, "", false},
        {"scrbxSelectedButtonContents", "scrbxSelectedButton", TControlKind::Panel, {0, 0, 296, 168}, "", false},
        {"pnLanguage", "scrbxSelectedButtonContents", TControlKind::Panel, {0, 0, 70, 0}, "", false},
        {"pnTitle", "scrbxSelectedButtonContents", TControlKind::Panel, {70, 0, 200, 0}, "", false},
        {"pnButtons", "scrbxSelectedButtonContents", TControlKind::Panel, {270, 0, 17, 0}, "", false},
        {"pnHints", "scrbxSelectedButtonContents", TControlKind::Panel, {286, 0, 123, 0}, "", true},    };
    // clang-format on
    return controls;
}

// The start-commands dialog. OK and Cancel lie below the group box, which ends at 8 + 286 = 294,
// while they begin at 301. Inside the scroll contents the two column panels overlap by one unit:
// the first covers 0 to 113 and the second starts at 112, ending at 112 + 185 = 297, the full
// width of the contents. Changing one column's width means moving the other.
const std::vector<TControlPlace>& StartCommandsControls()
{
    // clang-format off
    static const std::vector<TControlPlace> controls = {
        {"btnOk", "", TControlKind::Button, {184, 301, 89, 21}, "OK", false},
        {"btnCancel", "", TControlKind::Button, {280, 301, 89, 21}, "Cancel", false},
        {"gbStartCommands", "", TControlKind::Group, {8, 8, 369, 286}, "Start Commands", false},
        {"rbIndependent", "gbStartCommands", TControlKind::Radio, {8, 24, 97, 17}, "OS Independent", false},
        {"lblStartCommandIndependent", "gbStartCommands", TControlKind::Label, {32, 48, 72, 13}, "Start Command", false},
        {"edStartCommand", "gbStartCommands", TControlKind::Edit, {147, 48, 206, 21}, "", false},
        {"rbDependent", "gbStartCommands", TControlKind::Radio, {8, 80, 89, 17}, "OS Dependent", false},
        {"lblOperatingSystems", "gbStartCommands", TControlKind::BoldLabel, {32, 104, 100, 13}, "Operating System", false},
        {"lblStartCommands", "gbStartCommands", TControlKind::BoldLabel, {146, 104, 86, 13}, "Start Command", false},
        {"ScrollBox1", "gbStartCommands", TControlKind::Scroll, {32, 122, 319, 147}, "", false},
        {"ScrollBox1Contents", "ScrollBox1", TControlKind::Panel, {0, 0, 297, 147}, "", false},
        {"pnOperatingSystems", "ScrollBox1Contents", TControlKind::Panel, {0, 0, 113, 0}, "", false},
        {"pnStartCommands", "ScrollBox1Contents", TControlKind::Panel, {112, 0, 185, 0}, "", false},    };
    // clang-format on
    return controls;
}

// The operating-systems dialog, whose controls all lie directly on the window. The check list ends
// at 24 + 276 = 300, above the buttons at 308, and Cancel ends at 119 + 89 = 208, level with the
// list's right edge (8 + 200).
const std::vector<TControlPlace>& SystemColumnsControls()
{
    // clang-format off
    static const std::vector<TControlPlace> controls = {
        {"lblSystemColumns", "", TControlKind::Label, {8, 8, 200, 13}, "Columns of the start commands:", false},
        {"chklbxSystems", "", TControlKind::CheckList, {8, 24, 200, 276}, "", false},
        {"btnSystemsOk", "", TControlKind::Button, {24, 308, 89, 21}, "OK", false},
        {"btnSystemsCancel", "", TControlKind::Button, {119, 308, 89, 21}, "Cancel", false},    };
    // clang-format on
    return controls;
}

// Returns a pointer into one of the static tables, which stays valid while the program runs and
// must not be freed. An unknown name gives nullptr, so callers test the result, as
// GeneralTabFields does.
const TControlPlace* ControlPlace(const std::string& name)
{
    // The tables are searched in this order and the first match wins; a name reused in a dialog
    // would be hidden by the designer window's control.
    for (const auto* table : {&DesignerControls(), &StartCommandsControls(), &SystemColumnsControls()})
        for (const auto& control : *table)
            if (name == control.Name)
                return &control;
    return nullptr;
}

// The table leaves the caption of chkGotoProducts empty, since this text takes its host from
// WebSiteHost. The host is converted to UTF-8 before it is joined to the rest.
std::string GotoProductsCaption()
{
    return "Goto " + AnsiToUtf8(WebSiteHost(), TCodePage::Western1252) + "/products";
}

// The letter after the first single ampersand, in upper case: "Operating &Systems..." gives S.
// Only one byte is returned, so the result is a whole character only for ASCII letters.
std::optional<char> Mnemonic(const std::string& caption)
{
    // Comparing i + 1 with the size keeps an empty caption from wrapping below zero, and means
    // that an ampersand at the very end has no letter and is ignored.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        // The cast to unsigned char is required because toupper is undefined for negative values,
        // which bytes above 127 can be where char is signed.
        if (caption[i + 1] != '&')
            return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
        // A doubled ampersand stands for a literal one. Skipping its second half keeps that from
        // being taken as the start of a mnemonic: "Save && &Exit" gives E, not a space.
        ++i;
    }
    return std::nullopt;
}

// Lists the letters that more than one caption claims, each once, in the order their first repeat
// is met. Captions without a mnemonic are passed over. For "&Add", "&Delete", "&apply", "&Draw"
// and "&All" the result is "AD"; an empty string means that no letter is shared.
std::string RepeatedMnemonics(const std::vector<std::string>& captions)
{
    std::string seen;
    std::string repeated;
    for (const auto& caption : captions)
        if (const auto letter = Mnemonic(caption)) {
            // The first sight of a letter goes into `seen`, the second into `repeated`, and later
            // ones change nothing. Mnemonic has already raised the letters to upper case, so "&a"
            // and "&A" count as the same.
            if (seen.find(*letter) == std::string::npos)
                seen += *letter;
            else if (repeated.find(*letter) == std::string::npos)
                repeated += *letter;
        }
    return repeated;
}

} // namespace velmo
