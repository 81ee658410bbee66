#include "designer/core/DesignerCommands.h"

#include "designer/core/ControlsToProject.h"
#include "disc/SetupExe.h"
#include "platform/FileOps.h"
#include "project/IconNames.h"
#include "project/ProjectBackup.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectFileIO.h"

#include <utility>

namespace velmo {

TDesignerCommands::TDesignerCommands(TDesignerDocument& doc, TDesignerScreen view)
    : document(doc), screen(std::move(view))
{}

TDesignerCommands::TDesignerCommands(TDesignerDocument& doc, TProjectSettings& settings, TDesignerScreen view)
    : document(doc), project(&settings), screen(std::move(view))
{}

void TDesignerCommands::Attach(TProjectSettings& settings)
{
    project = &settings;
}

void TDesignerCommands::NewProject()
{
    document.IconRows.assign(IconNames.begin(), IconNames.end());
    SetProjectDefaults(*project);
    ProjectToControls(*project, document);
    document.Registration = document.GotoProducts = document.ReadManual = true;
    document.Changed = false;
    document.CurrentFileName.clear();
    screen.RedrawDocument();
}

bool TDesignerCommands::OpenProject()
{
    const std::string chosen = screen.AskOpenFileName();
    if (chosen.empty())
        return false;
    const std::string path = platform::fileops::FullPath(chosen);
    // A file that cannot be opened, read or shown leaves the project that was open before as it
    // was: its settings, its controls, its file name and its changed flag. Half-read settings are
    // never kept, so nothing of them can be saved under any name.
    TProjectBackup previous(*project);
    try {
        ReadProjectFile(chosen, *project);
        ProjectToControls(*project, document);
    } catch (const EVelmoError&) {
        previous.Restore();
        screen.Tell("Error reading file " + path);
        return true;
    }
    document.Changed = false;
    document.CurrentFileName = path;
    screen.RedrawDocument();
    return true;
}

bool TDesignerCommands::SaveProject(bool askForName)
{
    std::string target;
    if (askForName || document.CurrentFileName.empty()) {
        target = screen.AskSaveFileName(document.CurrentFileName);
        if (target.empty())
            return false;
    } else {
        target = document.CurrentFileName;
    }
    // Filling the settings fails before the file is touched (a product group missing from its list).
    ControlsToProject(document, *project);
    WriteProjectFile(target, *project);
    document.Changed = false;
    document.CurrentFileName = platform::fileops::FullPath(target);
    return true;
}

std::string TDesignerCommands::SavePromptText() const
{
    if (document.CurrentFileName.empty())
        return "Do you want to save the changes?";
    return "Do you want to save the changes to the file " + document.CurrentFileName + " ?";
}

bool TDesignerCommands::ConfirmSave()
{
    if (!document.Changed)
        return true;
    switch (screen.AskSaveChanges(SavePromptText())) {
    case TSaveAnswer::Yes: return SaveProject(false);
    case TSaveAnswer::No: return true;
    case TSaveAnswer::Cancel: break;
    }
    return false;
}

void TDesignerCommands::New()
{
    if (ConfirmSave())
        NewProject();
}

void TDesignerCommands::Open()
{
    if (ConfirmSave())
        OpenProject();
}

void TDesignerCommands::DocumentToProject()
{
    ControlsToProject(document, *project);
}

void TDesignerCommands::Preview()
{
    screen.ShowPreview();
}

void TDesignerCommands::Print()
{
    // The project settings as last saved, previewed or opened; the check boxes as they are now.
    screen.PrintSummaryPages(*project, SummaryChecksOf(document));
}

void TDesignerCommands::Publish(const std::string& programPath)
{
    if (!ConfirmSave())
        return;
    const TPublishPrograms programs = FindPublishPrograms(programPath);
    if (programs.SetupExe.empty()) {
        screen.Tell(SetupExeMissingText() + ".");
        return;
    }
    // The project as the document shows it is published; the settings are put back afterwards,
    // so that Print still prints them as they stood after the last Save, Preview, New or Open.
    TProjectBackup saved(*project);
    try {
        ControlsToProject(document, *project);
        screen.ShowPublishDialog(*project, programs, ProposedDiscFolder(document.CurrentFileName));
    } catch (...) {
        saved.Restore();
        throw;
    }
    saved.Restore();
}

void TDesignerCommands::ChooseTitleFont()
{
    TFont chosen;
    if (!screen.AskFont(document.TitleFont, chosen))
        return;
    document.TitleFont = chosen;
    document.Changed = true;
}

void TDesignerCommands::EditStartCommands(int row)
{
    TMenuButton* button = document.Selected();
    if (!button)
        return;
    TStartCommandsForm form = LoadStartCommands(document, *button, row);
    if (!screen.AskStartCommands(form))
        return;
    StoreStartCommands(*button, row, form);
    document.Changed = true;
}

bool TDesignerCommands::EditSystemColumns()
{
    TSystemColumnsForm form = LoadSystemColumns(document);
    if (!screen.AskSystemColumns(form))
        return false;
    return StoreSystemColumns(document, form);
}

TSummaryChecks SummaryChecksOf(const TDesignerDocument& document)
{
    return {document.Registration, document.GotoProducts, document.ReadManual};
}

} // namespace velmo
