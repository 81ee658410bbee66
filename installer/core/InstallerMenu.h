#pragma once
// The installer window's decisions, for both front ends: the show sequence (the project, the
// title, the copyright line, the icon, the language rows and the row chosen first, the buttons'
// places and faces, the Run entry, the look), a change of language, the highlight, a click, and the
// close. A front end draws what it is told and answers through its screen.

#include "installer/core/ButtonFace.h"
#include "installer/core/Highlight.h"
#include "installer/core/MenuClick.h"
#include "installer/core/MenuGeometry.h"
#include "installer/core/MenuLook.h"
#include "installer/core/TitleLetters.h"
#include "platform/Platform.h"
#include "project/Globals.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmo {

// What the core asks of a front end's window while it shows the menu. A click has its own screen
// (TMenuScreen), which may be this window's or that of the window the clicked part lies in.
struct TInstallerScreen {
    // A message box titled with the window's caption, OK only, no icon. `text` is UTF-8 (it holds
    // a path as the system gave it).
    std::function<void(const std::string& text)> ShowMessageBox;
    TTextMeasure Measure;
};

// Where a showing takes its project from: the file beside the program, or, for the designer's
// preview, the designer's controls.
struct TProjectSource {
    bool DesignerMode = false;
    std::function<void()> FillFromDesigner;
};

class TInstallerMenu {
public:
    TInstallerMenu(TProjectSettings& project, platform::IPlatform& system);

    // Show sequence, step 1. False when no project was loaded: the file beside the program is
    // missing ("The file <path> does not exist.") or cannot be read ("Error reading file <path>");
    // the message has been shown.
    bool LoadProject(const TProjectSource& source, const TInstallerScreen& screen);

    std::vector<TTitleLetter> TitleLetters(const TTextMeasure& measure) const;
    // "Copyright © " and the year, in Windows-1252.
    std::string CopyrightLine() const;
    // The icon's name in the catalogue; a name the catalogue lacks clears the icon.
    const std::string& IconName() const { return project.IconName; }
    // The language box: the names of the first six button languages, seven from version "7".
    std::vector<std::string> LanguageRows() const;
    // The row chosen at a showing: the user's default language when it is among the `rows` rows,
    // else the first; a valid stored row wins.
    int InitialRow(int rows) const;
    // The buttons' places; nothing is highlighted afterwards.
    std::vector<TPoint> ArrangeButtons();
    // The faces of every button in the language of `row` (none for a button that lacks it), and
    // the row stored for the next start. The language becomes the current one when a button has it.
    std::vector<std::optional<TButtonFace>> ChangeLanguage(int row, const TTextMeasure& measure);
    // The Run entry, when the project asks for it.
    void AddRunEntry();
    TMenuLook Look() const;
    // The window closes: the stored row is deleted and the Run entry removed.
    void Close();

    // A click on the button at `button` of the button list.
    void Click(int button, const TMenuScreen& screen);
    // What a click decides on besides the button.
    TClickContext Context() const { return {project, currentLanguage, system}; }

    // The language of the texts on the buttons, which the messages and the language dialog use.
    std::uint8_t CurrentLanguage() const { return currentLanguage; }
    void SetCurrentLanguage(std::uint8_t language) { currentLanguage = language; }
    THighlight& Highlight() { return highlight; }
    const THighlight& Highlight() const { return highlight; }
    const TProjectSettings& Project() const { return project; }

private:
    TProjectSettings& project;
    platform::IPlatform& system;
    std::uint8_t currentLanguage = 0;
    THighlight highlight;
};

} // namespace velmo
