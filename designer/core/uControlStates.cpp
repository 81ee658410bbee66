/*
 * Decides from the current data whether a named control is enabled, in the main window and in the
 * start-commands dialog. Both functions look the name up in fixed groups and then answer from one
 * condition for the group; nothing is stored, so they have to be asked again after the data
 * changes. A name in no group is enabled.
 */
#include "designer/core/uControlStates.h"

#include "designer/core/uButtonsEditor.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

template <std::size_t N>
bool Among(const std::array<std::string_view, N>& names, const std::string& control)
{
    return std::find(names.begin(), names.end(), control) != names.end();
}

// The array's size must match its names: a larger one would leave empty entries, which an empty
// control name would match.
constexpr std::array<std::string_view, 4> ManualControls = {"lblLanguagesManual", "chklbxManual",
                                                            "lblAcrobatReaderLocation", "edLocationAcrobatreader"};
constexpr std::array<std::string_view, 8> SelectedButtonControls = {
    "gbSelectedButton",       "btnDelete", "lblSelectedButtonName", "edSelectedButtonName", "lblSelectedButtonLanguage",
    "lblSelectedButtonTitle", "lblHint",   LanguageRowControl};
constexpr std::array<std::string_view, 1> CommonCommandControls = {"edStartCommand"};
constexpr std::array<std::string_view, 6> PerSystemControls = {
    "ScrollBox1", "pnOperatingSystems", "pnStartCommands", "lblOperatingSystems", "lblStartCommands", SystemRowControl};

} // namespace

bool ControlEnabled(const TDesignerDocument& document, const std::string& control)
{
    if (Among(ManualControls, control))
        return document.ReadManual;
    if (Among(SelectedButtonControls, control))
        return document.Selected() != nullptr;
    // The two move buttons depend on direction, so each asks CanMoveButton for its own step.
    if (control == "btnMoveUp")
        return CanMoveButton(document, -1);
    if (control == "btnMoveDown")
        return CanMoveButton(document, +1);
    return true;
}

bool StartCommandControlEnabled(const TStartCommandsForm& form, const std::string& control)
{
    // The common command and the per-system list exclude each other: Dependent enables one group
    // and disables the other.
    if (control == "lblStartCommandIndependent" || Among(CommonCommandControls, control))
        return !form.Dependent;
    if (Among(PerSystemControls, control))
        return form.Dependent;
    return true;
}
