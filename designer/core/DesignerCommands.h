#pragma once
// The designer's file commands, run against a small screen interface that each front end
// implements: New, Open, Save, Save As, Exit with the save prompt, Preview, Print and Publish, and
// the title font. The commands change the document and the project settings; the screen shows
// what they ask and draws the document anew when told.

#include "designer/core/DesignerDocument.h"
#include "designer/core/FontChoice.h"
#include "designer/core/PublishForm.h"
#include "designer/core/StartCommandsForm.h"
#include "designer/core/Summary.h"
#include "designer/core/SystemColumnsForm.h"

#include <functional>
#include <string>

namespace velmo {

// The designer window's caption, which its message boxes take as their title.
inline constexpr const char* DesignerCaption = "Velmo Software Installer Designer";

enum class TSaveAnswer { Yes, No, Cancel };

// What the commands ask of a front end, which sets every entry.
struct TDesignerScreen {
    // The save prompt: `text`, the window's caption as title, Yes, No and Cancel, no icon.
    std::function<TSaveAnswer(const std::string& text)> AskSaveChanges;
    // A message box with the caption as title, OK only, no icon.
    std::function<void(const std::string& text)> Tell;
    // The open and save dialogs ("Data files|*.dat"); an empty answer is a cancel. The save dialog
    // proposes `proposed`, asks before overwriting and completes a name without suffix with ".dat".
    std::function<std::string()> AskOpenFileName;
    std::function<std::string(const std::string& proposed)> AskSaveFileName;
    // The controls show the document anew (after New and Open).
    std::function<void()> RedrawDocument;
    // The font dialog, starting from `font`; false when cancelled. `chosen` is the merged font.
    std::function<bool(const TFont& font, TFont& chosen)> AskFont;
    // The start-commands dialog on `form`; false when cancelled.
    std::function<bool(TStartCommandsForm& form)> AskStartCommands;
    // The operating-systems dialog on `form`; false when cancelled.
    std::function<bool(TSystemColumnsForm& form)> AskSystemColumns;
    // The installer window over the designer, modal; it takes its project from the document.
    std::function<void()> ShowPreview;
    // Prints the summary of `project` on the default printer, without a dialog.
    std::function<void(const TProjectSettings& project, const TSummaryChecks& checks)> PrintSummaryPages;
    // The Publish Disc dialog on `project`, proposing `folder`, laying down `programs`.
    std::function<void(const TProjectSettings& project, const TPublishPrograms& programs, const std::string& folder)>
        ShowPublishDialog;
};

class TDesignerCommands {
public:
    TDesignerCommands(TDesignerDocument& document, TProjectSettings& project, TDesignerScreen screen);
    // Commands whose project is attached later, before the first command runs: the start routine
    // makes the designer window before the project.
    TDesignerCommands(TDesignerDocument& document, TDesignerScreen screen);
    void Attach(TProjectSettings& project);
    TProjectSettings& Project() const { return *project; }

    // A new project: the defaults, the three optional buttons ticked, nothing changed, no file.
    void NewProject();
    // False when the user cancelled the open dialog. A file that cannot be read leaves the project
    // that was open as it was and says "Error reading file <path>".
    bool OpenProject();
    // True when the file was written, false when the user cancelled; a failed write throws
    // (EProjectFileError) and leaves the file, the flag and the file name as they were.
    bool SaveProject(bool askForName);
    std::string SavePromptText() const;
    // The save prompt while there are changes; false when the command that asked must stop.
    bool ConfirmSave();

    void New();
    void Open();
    void Save() { SaveProject(false); }
    void SaveAs() { SaveProject(true); }
    // Whether the window may close (Exit and its close box).
    bool CanClose() { return ConfirmSave(); }
    void Preview();
    void Print();
    void Publish(const std::string& programPath);
    // The title font through the font dialog; a confirmed dialog marks the project as changed.
    void ChooseTitleFont();
    // The start commands of row `row` of the selected button through the start-commands dialog.
    void EditStartCommands(int row);
    // The project's start-command columns through the operating-systems dialog; true when they
    // changed (the buttons' rows then show them anew).
    bool EditSystemColumns();

    // What the preview and publishing take: the project settings filled from the document.
    void DocumentToProject();

private:
    TDesignerDocument& document;
    TProjectSettings* project = nullptr;
    TDesignerScreen screen;
};

// The three optional-button check boxes as the document holds them now.
TSummaryChecks SummaryChecksOf(const TDesignerDocument& document);

} // namespace velmo
