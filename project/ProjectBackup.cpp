/*
 * Copies the settings when constructed and assigns them back on Restore; the buttons, which cannot
 * be copied, are swapped in both directions instead.
 */
#include "project/ProjectBackup.h"

namespace velmo {

TProjectBackup::TProjectBackup(TProjectSettings& settings)
    : project(settings), values(settings), titleFont(settings.TitleFont),
      manualLanguageChoices(settings.ManualLanguageChoices), productGroups(settings.ProductGroups),
      buttonLanguages(settings.ButtonLanguages), manualLanguages(settings.ManualLanguages),
      operatingSystems(settings.OperatingSystems)
{
    // Leaves the project without buttons until a read fills the list or Restore swaps them back.
    buttons.swap(project.Buttons);
}

void TProjectBackup::Restore()
{
    static_cast<TProjectValues&>(project) = values;
    project.TitleFont = titleFont;
    project.ManualLanguageChoices = manualLanguageChoices;
    project.ProductGroups = productGroups;
    project.ButtonLanguages = buttonLanguages;
    project.ManualLanguages = manualLanguages;
    project.Buttons.swap(buttons);
    // These are now the buttons of the failed read. With them gone, a second Restore would leave
    // the project with no buttons.
    buttons.clear();
    project.OperatingSystems = operatingSystems;
}

} // namespace velmo
