/*
 * Answers, from a control's name and the current document or form, whether that control is
 * enabled. The name lists serve twice: the two decision functions test membership in them, and
 * front ends can walk them to refresh controls after a change. No answer is stored, so callers
 * have to ask again when the state changes.
 */
#include "designer/core/ControlStates.h"

#include "designer/core/ButtonsEditor.h"

#include <algorithm>

namespace velmo {

namespace {

bool Among(const std::vector<std::string>& names, const std::string& control)
{
    return std::find(names.begin(), names.end(), control) != names.end();
}

} // namespace

const std::vector<std::string>& ReadManualControls()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> names = {"lblLanguagesManual", "chklbxManual", "edLocationAcrobatreader",
                                                   "lblAcrobatReaderLocation"};
    return names;
}

const std::vector<std::string>& SelectedButtonControls()
{
    static const std::vector<std::string> names = {"gbSelectedButton",
                                                   "btnDelete",
                                                   "lblSelectedButtonName",
                                                   "edSelectedButtonName",
                                                   "lblSelectedButtonLanguage",
                                                   "lblSelectedButtonTitle",
                                                   "lblHint",
                                                   "btnMoveUp",
                                                   "btnMoveDown"};
    return names;
}

const std::vector<std::string>& StartCommandChoiceControls()
{
    static const std::vector<std::string> names = {
        "lblStartCommandIndependent", "edStartCommand",  "ScrollBox1", "pnOperatingSystems", "pnStartCommands",
        "lblOperatingSystems",        "lblStartCommands"};
    return names;
}

bool ControlEnabled(const TDesignerDocument& document, const std::string& control)
{
    if (Among(ReadManualControls(), control))
        return document.ReadManual;
    // The move buttons must be tested before the list below, which names them too and would enable
    // both on any selection. With the first of three buttons selected, up is disabled and down
    // enabled.
    if (control == "btnMoveUp")
        return CanMoveButton(document, -1);
    if (control == "btnMoveDown")
        return CanMoveButton(document, +1);
    if (control == LanguageRowControl || Among(SelectedButtonControls(), control))
        return document.Selected() != nullptr;
    return true;
}

bool StartCommandControlEnabled(const TStartCommandsForm& form, const std::string& control)
{
    // These two names are also in StartCommandChoiceControls, so testing that list first would
    // give them the opposite answer.
    if (control == "lblStartCommandIndependent" || control == "edStartCommand")
        return !form.Dependent;
    if (control == SystemRowControl || Among(StartCommandChoiceControls(), control))
        return form.Dependent;
    // A name that matches no rule counts as enabled, so a misspelt name goes unnoticed here.
    return true;
}

} // namespace velmo
