/*
 * Checks whether a disc folder holds what its setup project leads to, and gathers the findings in
 * a TDiscReport. CheckDisc reads the project from the disc, runs CheckProjectOnDisc and then adds
 * the state of Setup.exe's signature. CheckProjectOnDisc judges the stored values, walks the
 * folder, follows the buttons' commands and manuals through TDisc and ends with the system matrix.
 * They all append to one report, and TFindings remembers positions in its Problems, so entries
 * must not be removed or reordered while it is in use. AddProgramSignatures needs the Programs
 * list that the button checks fill.
 */
#include "disc/DiscCheck.h"
#include "disc/Signature.h"
#include "disc/SystemMatrix.h"

#include "disc/DiscTree.h"
#include "disc/IsoImage.h"
#include "project/CodePages.h"
#include "project/ProjectFileIO.h"

#include "menu/Actions.h"
#include "menu/StartCommand.h"
#include "platform/AsciiText.h"
#include "project/Errors.h"
#include "project/Globals.h"
#include "project/OperatingSystems.h"

#ifndef _WIN32
#include "platform/posix/PosixPaths.h"
#endif

#include "platform/Folders.h"

#include <algorithm>
#include <map>

namespace velmo {

namespace folders = platform::folders;

namespace {

// The disc's root: on POSIX its folder stands for the drive, and names below it match without
// regard to letter case, as on the Windows disc.
class TDisc {
public:
    explicit TDisc(std::string folder) : root(std::move(folder))
    {
        // "D:\" becomes "D:", so that PathOf can put exactly one separator behind it. The size
        // test keeps a root that is just "/" from becoming empty.
        while (root.size() > 1 && (root.back() == '/' || root.back() == '\\'))
            root.pop_back();
    }

    // The file at a path from the disc's root ("\setup\x.exe"), as this system names it.
    std::string PathOf(const std::string& discPath) const
    {
        // Paths with and without a leading backslash mean the same place: "\setup\x.exe" and
        // "setup\x.exe" both follow the root with a single separator.
        std::string path = root + (discPath.rfind('\\', 0) == 0 ? "" : "\\") + discPath;
#ifndef _WIN32
        path = platform::posix::ResolveDiscPath(root, path);
#endif
        return path;
    }

    // Whether a file exists at a path from the disc's root.
    bool Exists(const std::string& discPath) const
    {
        return folders::IsFile(PathOf(discPath));
    }

    // The setup data file beside the program; Windows matches its name without regard to case.
    std::string SetupDataFile() const
    {
        std::string name = "Setup.dat";
#ifndef _WIN32
        // When no name matches, "Setup.dat" is kept, so a later error about the missing file shows
        // the usual name.
        std::string found = platform::posix::FindNameIgnoringCase(root, name);
        if (!found.empty())
            name = found;
#endif
        return folders::Join(root, name);
    }

    const std::string& Root() const
    {
        return root;
    }

private:
    std::string root;
};

std::string Utf8(const std::string& text)
{
    return AnsiToUtf8(text, TCodePage::Western1252);
}

// The findings of one check, gathered per file (or message) with the places that lead to them.
class TFindings {
public:
    explicit TFindings(TDiscReport& target) : report(target) {}

    // The place of `button` in `language`, found on `system` (every system when the entry's
    // command is the same on all).
    void Add(const std::string& kind, const std::string& missing, int button, const TMenuButton& menuButton,
             std::optional<std::uint8_t> language, std::optional<std::uint8_t> system,
             const std::string& commandLine = {}, bool warning = false)
    {
        // Kind and missing name together make one problem: a program that three buttons need
        // appears once, with three places. The warning flag is taken from the first finding of
        // that pair.
        const auto key = std::make_pair(kind, missing);
        auto found = positions.find(key);
        if (found == positions.end()) {
            TDiscProblem problem;
            problem.Kind = kind;
            problem.Missing = missing;
            problem.Warning = warning;
            report.Problems.push_back(problem);
            // The position is stored and not a pointer, because Problems may move in memory as it
            // grows. Other code may append in between without harm.
            found = positions.emplace(key, report.Problems.size() - 1).first;
        }
        TDiscProblem& problem = report.Problems[found->second];
        for (auto& place : problem.Places) {
            // The same button, language and command line on another system is the same place; just
            // its list of systems grows.
            if (place.Button == button && place.Language == language && place.CommandLine == commandLine) {
                // An empty list of systems stands for every system. A place that already has one
                // must stay empty, since adding a single system would narrow it; the other way
                // round, a finding without a system clears the list.
                if (system && !place.Systems.empty() &&
                    std::find(place.Systems.begin(), place.Systems.end(), *system) == place.Systems.end())
                    place.Systems.push_back(*system);
                if (!system)
                    place.Systems.clear();
                return;
            }
        }
        TDiscPlace place;
        place.Button = button;
        place.ButtonName = ButtonTitle(menuButton);
        place.Language = language;
        if (system)
            place.Systems.push_back(*system);
        place.CommandLine = commandLine;
        problem.Places.push_back(place);
    }

private:
    TDiscReport& report;
    std::map<std::pair<std::string, std::string>, std::size_t> positions;
};

void CheckInstallationButton(const TProjectSettings& p, const TDisc& disc, int index, const TMenuButton& button,
                             TDiscReport& report, TFindings& findings)
{
    const auto& systems = p.OperatingSystems;
    const int languages = p.ButtonLanguages.Count();
    // Commands can differ from system to system, so the button is worked out once for each column
    // of the project's list. Repeats that result from this are merged by TFindings.
    for (int column = 0; column < systems.Count(); ++column) {
        const std::uint8_t system = systems.Items(column);
        std::vector<TInstallCommand> commands;
        try {
            // No drive: the paths are taken from the disc's root below.
            commands = InstallationCommands(button, languages, column, "");
        } catch (const EVelmoError& error) {
            // The installer would stop the click with this error.
            findings.Add("error", error.what(), index, button, std::nullopt, system);
            continue;
        }
        for (const auto& command : commands) {
            // Counts a command once for each system it is worked out for, so an entry that is the
            // same on three systems adds three.
            ++report.CommandLines;
            // Read as the installer reads it, in the code page of its language entry.
            const std::string text = AnsiToUtf8(command.Command, CodePageOfLanguage(command.Language));
            // The lookup on the disc is passed in, so the splitting can ask which files exist when
            // a program's name holds blanks and no quotes.
            const TStartCommand split =
                SplitStartCommand(text, [&](const std::string& path) { return disc.Exists(path); });
            // A command that is the same on every system is named once, not once a system.
            const bool everySystem = TMenuButton::Entry(button.OSDependent, command.Row) == "0";
            const std::optional<std::uint8_t> where = everySystem ? std::nullopt : std::optional(system);
            // A missing program ends the work on this command: it is not listed among the
            // programs, whose signatures may be read later, and a remark about quotes would only
            // distract from it.
            if (!disc.Exists(split.Program)) {
                findings.Add("program", split.Program, index, button, command.Language, where, text);
                continue;
            }
            if (std::find(report.Programs.begin(), report.Programs.end(), split.Program) == report.Programs.end())
                report.Programs.push_back(split.Program);
            if (split.BlanksUnquoted)
                findings.Add("warning",
                             "the program " + split.Program +
                                 " holds blanks but is not in quotes: write it in quotes so that no other file is "
                                 "taken for it",
                             index, button, command.Language, where, text, true);
        }
        // Language entries without a command where others have one: their users are offered the
        // languages that have one. A system no entry has a command for is left out on purpose.
        if (commands.empty())
            continue;
        // The row is held below the length of the button's own list too, which may be shorter than
        // the project's count of languages.
        for (int row = 0; row < languages && row < button.LanguageList.Count(); ++row) {
            const bool has = std::any_of(commands.begin(), commands.end(),
                                         [&](const TInstallCommand& command) { return command.Row == row; });
            const bool everySystem = TMenuButton::Entry(button.OSDependent, row) == "0";
            // The installer offers the languages that have one, as the maker meant: a note.
            if (!has)
                findings.Add("command", "no start command", index, button, button.LanguageList.Items(row),
                             everySystem ? std::nullopt : std::optional(system), {}, true);
        }
    }
}

void CheckManualButton(const TProjectSettings& p, const TDisc& disc, int index, const TMenuButton& button,
                       TDiscReport& report, TFindings& findings)
{
    // Files counts what is looked for, found or not: the reader once and one manual for each
    // language.
    ++report.Files;
    if (!disc.Exists(p.AcrobatReaderLocation))
        findings.Add("Acrobat Reader", Utf8(p.AcrobatReaderLocation), index, button, std::nullopt, std::nullopt);
    for (std::uint8_t language : p.ManualLanguages.Codes()) {
        ++report.Files;
        std::string manual = ManualFileName(p.ProductNumber, language);
        if (disc.Exists(manual))
            continue;
        findings.Add("manual", Utf8(manual), index, button, language, std::nullopt);
    }
}

// The highest language code the checks accept; language codes start at 1, while product groups
// start at 0.
constexpr std::uint8_t LastLanguage = 12;
constexpr std::uint8_t LastGroup = 4;

// Without `buttons` the value belongs to the project as a whole and the problem gets no place.
// With them, `button` must be a valid index, as it is used unchecked to fetch the title.
void AddValueProblem(TDiscReport& report, const std::string& path, const std::string& message,
                     const TButtonList* buttons = nullptr, int button = -1)
{
    TDiscProblem problem;
    problem.Kind = "value";
    problem.Path = path;
    problem.Missing = message;
    if (buttons && button >= 0) {
        TDiscPlace place;
        place.Button = button;
        place.ButtonName = ButtonTitle(*(*buttons)[static_cast<std::size_t>(button)]);
        problem.Places.push_back(place);
    }
    report.Problems.push_back(problem);
}

// A template because the lists need only Count and Items in common. Both limits are included, and
// the path names the entry: the third operating system is "/operatingSystems/2".
template <typename List>
void CheckCodes(TDiscReport& report, const std::string& path, const List& list, std::uint8_t first, std::uint8_t last,
                const char* what)
{
    for (int i = 0; i < list.Count(); ++i) {
        const std::uint8_t code = list.Items(i);
        if (code < first || code > last)
            AddValueProblem(report, path + "/" + std::to_string(i),
                            std::string(what) + " " + std::to_string(code) + " is not in the catalogue");
    }
}

// Values a file may hold and the reader takes as stored, but which the installer cannot act on.
void CheckValues(const TProjectSettings& p, TDiscReport& report)
{
    if (p.ProductGroup > LastGroup)
        AddValueProblem(report, "/productGroup",
                        "product group " + std::to_string(p.ProductGroup) + " is not in the catalogue");
    // Separate from the test above, so one group can give two problems: it may be unknown to the
    // catalogue and also absent from the project's own list.
    if (p.ProductGroups.IndexOf(p.ProductGroup) < 0)
        AddValueProblem(report, "/productGroup",
                        "product group " + std::to_string(p.ProductGroup) +
                            " is not in the product-group list: the designer cannot save it");
    CheckCodes(report, "/buttonLanguages", p.ButtonLanguages, 1, LastLanguage, "language");
    CheckCodes(report, "/manualLanguages", p.ManualLanguages, 1, LastLanguage, "language");
    CheckCodes(report, "/operatingSystems", p.OperatingSystems, 0, LastSystemCode(), "operating system");
    const auto& buttons = p.Buttons;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const TMenuButton& button = *buttons[i];
        const std::string path = "/buttons/" + std::to_string(i);
        const int index = static_cast<int>(i);
        // Relies on btExit being the highest of the button types that are accepted.
        if (button.ButtonType() > btExit)
            AddValueProblem(report, path + "/type",
                            "button type " + std::to_string(button.ButtonType()) +
                                " does nothing when clicked, and the designer drops it",
                            &buttons, index);
        const auto& languages = button.LanguageList;
        for (int k = 0; k < languages.Count(); ++k) {
            const std::uint8_t code = languages.Items(k);
            const std::string codePath = path + "/languages/" + std::to_string(k) + "/code";
            if (code < 1 || code > LastLanguage)
                AddValueProblem(report, codePath, "language " + std::to_string(code) + " is not in the catalogue",
                                &buttons, index);
            else if (languages.IndexOf(code) < k)
                AddValueProblem(report, codePath,
                                "language " + std::to_string(code) + " is listed twice: only its first entry is used",
                                &buttons, index);
        }
    }
}

} // namespace

std::string ButtonTitle(const TMenuButton& button)
{
    // The first title belongs to the first language entry, so that entry's code page decides how
    // its bytes are read. A blank title falls back to the button's internal name.
    if (!button.TitleTranslations.empty() && !IsBlankText(button.TitleTranslations[0])) {
        const auto page =
            button.LanguageList.Count() > 0 ? CodePageOfLanguage(button.LanguageList.Items(0)) : TCodePage::Western1252;
        return AnsiToUtf8(TrimText(button.TitleTranslations[0]), page);
    }
    return AnsiToUtf8(button.ButtonName, TCodePage::Western1252);
}

std::string LanguageText(std::uint8_t code)
{
    return Utf8(LanguageName(code));
}

std::string OperatingSystemText(std::uint8_t code)
{
    return Utf8(OperatingSystemName(code));
}

TDiscReport CheckDisc(const std::string& discFolder, const std::function<bool()>& keepGoing)
{
    // Tested first so that a mistyped folder is reported as such and not as a missing setup data
    // file.
    if (!folders::IsFolder(discFolder))
        throw EProjectFileError(EProjectFileError::TKind::Missing, discFolder, "no such folder");
    const TProjectSettings project = ReadProjectFile(TDisc(discFolder).SetupDataFile());
    TDiscReport report = CheckProjectOnDisc(project, discFolder, keepGoing);
    AddSignature(report, discFolder);
    // A finished disc whose menu is unsigned: Windows warns before it starts a program from a
    // download or a stick that no one signed.
    if (report.Signature == SignatureText("Setup.exe", TSignatureInfo{})) {
        // The wording for an empty TSignatureInfo is what an unsigned program gets, so equal texts
        // mean unsigned. AddSignature must have run before this comparison.
        TDiscProblem problem;
        problem.Kind = "warning";
        problem.Missing = "Setup.exe is not signed: Windows warns before it starts an unsigned program";
        problem.Warning = true;
        report.Problems.push_back(problem);
    }
    return report;
}

void AddProgramSignatures(TDiscReport& report, const std::string& discFolder)
{
    // Run this after CheckProjectOnDisc, which fills Programs. The results are appended in the
    // order of that list, one for each program, so a second call would add them again.
    const TDisc disc(discFolder);
    for (const std::string& program : report.Programs)
        report.ProgramSignatures.push_back(SignatureText("program " + program, ReadSignature(disc.PathOf(program))));
}

void AddSignature(TDiscReport& report, const std::string& discFolder)
{
    const std::string program = folders::Join(discFolder, "Setup.exe");
    // Without Setup.exe the report's Signature is left untouched and no problem is added here.
    if (!folders::IsFile(program))
        return;
    const TSignatureInfo signature = ReadSignature(program);
    report.Signature = SignatureText("Setup.exe", signature);
    // An unsigned program passes without a remark here; CheckDisc adds that one. When both faults
    // are present, the changed file is named, since its text comes first. A signature that was
    // merely not checked gives no warning.
    if (signature.IsSigned && (!signature.Intact || signature.Forged)) {
        TDiscProblem problem;
        problem.Kind = "warning";
        problem.Missing =
            !signature.Intact
                ? "Setup.exe was changed after it was signed: its signature no longer covers it"
                : "Setup.exe's signature is damaged or forged: Windows takes it for unsigned; sign it again";
        problem.Warning = true;
        report.Problems.push_back(problem);
    }
}

TDiscReport CheckProjectOnDisc(const TProjectSettings& project, const std::string& discFolder,
                               const std::function<bool()>& keepGoing)
{
    // Takes the project as an argument, so it can also check settings that were not read from the
    // disc's own file.
    TDisc disc(discFolder);
    TDiscReport report;
    CheckValues(project, report);
    try {
        for (const auto& finding : WalkDiscFolder(discFolder, keepGoing).Findings) {
            TDiscProblem problem;
            problem.Kind = "entry";
            problem.Path = finding.Path;
            problem.Missing = finding.Problem;
            problem.Warning = finding.Warning;
            report.Problems.push_back(problem);
        }
    } catch (const EPublishCancelled&) {
        // Passed on as it is, ahead of the general handler, so that a cancelled check is not
        // reported as an unreadable folder.
        throw;
    } catch (const EPublishError& error) {
        throw EProjectFileError(EProjectFileError::TKind::Unreadable, discFolder, error.what());
    }
    // Created after the folder's problems have been added. Those are not in its index, so a
    // button's finding starts an entry of its own.
    TFindings findings(report);
    bool manualChecked = false;
    const auto& buttons = project.Buttons;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const TMenuButton& button = *buttons[i];
        if (button.ButtonType() == btInstallation) {
            CheckInstallationButton(project, disc, static_cast<int>(i), button, report, findings);
        } else if (button.ButtonType() == btManual && !manualChecked) {
            // A second manual button opens the same files.
            CheckManualButton(project, disc, static_cast<int>(i), button, report, findings);
            manualChecked = true;
        }
    }
    // Gets the same lookup as the button checks, so both judge a path alike, including its letter
    // case on POSIX.
    AddSystemMatrix(project, report, [&](const std::string& path) { return disc.Exists(path); });
    return report;
}

} // namespace velmo
