/*
 * Ties the project's settings, the platform services and the highlight together for a front end
 * that draws the menu. LoadProject comes first, because the other methods read the settings it
 * fills. LanguageRows then gives the number of rows that InitialRow needs, and the row chosen goes
 * to ChangeLanguage, which sets the language later used by clicks. The settings and platform are
 * held by reference and must outlive this object.
 */
#include "installer/core/InstallerMenu.h"

#include "menu/Launch.h"
#include "menu/StoredLanguage.h"
#include "project/Errors.h"
#include "project/Languages.h"
#include "project/ProjectFile.h"
#include "project/ProjectFileIO.h"
#include "project/Streams.h"

#include <algorithm>

namespace velmo {

TInstallerMenu::TInstallerMenu(TProjectSettings& settings, platform::IPlatform& platform)
    : project(settings), system(platform)
{}

bool TInstallerMenu::LoadProject(const TProjectSource& source, const TInstallerScreen& screen)
{
    if (source.DesignerMode) {
        // The designer's preview never touches the file, and a missing callback leaves the
        // settings as they are.
        if (source.FillFromDesigner)
            source.FillFromDesigner();
        return true;
    }
    const std::string path = system.SetupDataFilePath();
    if (!system.FileExists(path)) {
        screen.ShowMessageBox("The file " + path + " does not exist.");
        return false;
    }
    try {
        ReadProjectFile(path, project);
    } catch (const EProjectFileError& error) {
        // A file that cannot even be opened is reported the same way: it cannot be read.
        screen.ShowMessageBox(error.Brief());
        return false;
    }
    return true;
}

std::vector<TTitleLetter> TInstallerMenu::TitleLetters(const TTextMeasure& measure) const
{
    return LayoutTitle(project.Title, project.TitleFont, measure);
}

std::string TInstallerMenu::CopyrightLine() const
{
    // The space after the escape also ends it; a hex digit there would be read as part of the
    // character code.
    return "Copyright \xA9 " + project.CopyrightYear;
}

std::vector<std::string> TInstallerMenu::LanguageRows() const
{
    const TLanguageList& languages = project.ButtonLanguages;
    const int rows = std::min(languages.Count(), VersionReaches(project.FileVersion, "7") ? 7 : 6);
    std::vector<std::string> names;
    for (int i = 0; i < rows; ++i)
        names.push_back(LanguageName(languages.Items(i)));
    return names;
}

int TInstallerMenu::InitialRow(int rows) const
{
    int row = project.ButtonLanguages.IndexOf(LanguageFromLangID(system.UserDefaultLangID()));
    // The default language may be in the project yet beyond the rows shown: index 6 with 6 rows
    // falls back to row 0.
    if (row < 0 || row >= rows)
        row = 0;
    // Checked last so that it overrides the default, and against the range because the stored
    // value may come from a project with more rows.
    if (const auto stored = ReadStoredLanguage(system); stored && *stored >= 0 && *stored < rows)
        row = *stored;
    return row;
}

std::vector<TPoint> TInstallerMenu::ArrangeButtons()
{
    highlight.Reset();
    return ButtonPlaces(static_cast<int>(project.Buttons.size()));
}

std::vector<std::optional<TButtonFace>> TInstallerMenu::ChangeLanguage(int row, const TTextMeasure& measure)
{
    std::vector<std::optional<TButtonFace>> faces;
    const std::uint8_t language = project.ButtonLanguages.Items(row);
    for (const auto& button : project.Buttons) {
        faces.push_back(FaceOf(*button, language, project.FileVersion, measure));
        // If no button has the language, the current one stays, so messages keep matching the last
        // texts shown; the row is stored all the same.
        if (faces.back())
            currentLanguage = language;
    }
    WriteStoredLanguage(system, row);
    return faces;
}

void TInstallerMenu::AddRunEntry()
{
    if (FlagOn(project.RunAfterReboot))
        SetRunEntry(system, true);
}

TMenuLook TInstallerMenu::Look() const
{
    return LookOf(FlagOn(project.ConvenienceProduct));
}

void TInstallerMenu::Close()
{
    // The stored row goes whatever the project says, while the Run entry is touched only if the
    // project asked for one.
    DeleteStoredLanguage(system);
    if (FlagOn(project.RunAfterReboot))
        SetRunEntry(system, false);
}

void TInstallerMenu::Click(int button, const TMenuScreen& screen)
{
    MenuClick(*project.Buttons.at(static_cast<std::size_t>(button)), Context(), screen);
}

} // namespace velmo
