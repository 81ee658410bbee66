/*
 * Checks that a disc folder holds what its menu project will ask for, and turns the findings into
 * text. CheckDisc loads the setup data file into the shared Project() and passes on to
 * CheckProjectOnDisc, which can also be called alone for a project already there. That one checks
 * the stored values, walks the folder, then follows the installation buttons and the first manual
 * button to the files they need. All of these append to one TDiscReport, which ReportText later
 * prints. Project texts are converted to UTF-8 on their way into the report, and Printable escapes
 * control bytes on their way out.
 */
#include "disc/uDiscCheck.h"

#include "disc/uDiscTree.h"
#include "disc/uIsoImage.h"
#include "disc/uSetupFile.h"
#include "project/uCodePages.h"

#include "project/uActions.h"
#include "project/uErrors.h"
#include "project/uGlobals.h"
#include "project/uOperatingSystems.h"
#include "project/uStartCommand.h"

#ifndef _WIN32
#include "platform/posix/PosixPaths.h"
#endif

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The disc's root: on POSIX its folder stands for the drive, and names below it match without
// regard to letter case, as on the Windows disc.
class TDisc {
public:
    explicit TDisc(std::string folder) : root(std::move(folder))
    {
        // Trailing separators go because Exists puts its own between root and path. One character
        // is always kept, so the root "/" does not become empty.
        while (root.size() > 1 && (root.back() == '/' || root.back() == '\\'))
            root.pop_back();
    }

    // Whether a file exists at a path from the disc's root ("\setup\x.exe").
    bool Exists(const std::string& discPath) const
    {
        // A path may come with or without its leading backslash: below "/disc", both
        // "\setup\x.exe" and "setup\x.exe" become "/disc\setup\x.exe".
        std::string path = root + (discPath.rfind('\\', 0) == 0 ? "" : "\\") + discPath;
#ifndef _WIN32
        // The joined path still has backslashes and the project's letter case here, so it must be
        // resolved to a real name before the file system is asked.
        path = platform::posix::ResolveDiscPath(root, path);
#endif
        // With an error code the test does not throw: a path that is missing or cannot be examined
        // counts as absent, and so does a folder.
        std::error_code ec;
        return fs::is_regular_file(path, ec);
    }

    // The setup data file beside the program; Windows matches its name without regard to case.
    std::string SetupDataFile() const
    {
        std::string name = "Setup.dat";
#ifndef _WIN32
        // If no name matches, the plain "Setup.dat" is kept, so the path returned still names the
        // file that was looked for.
        std::string found = platform::posix::FindNameIgnoringCase(root, name);
        if (!found.empty())
            name = found;
#endif
        return (fs::path(root) / name).string();
    }

    const std::string& Root() const
    {
        return root;
    }

private:
    std::string root;
};

// For names and paths of the project, which are read as Windows-1252. Command lines do not go
// through here, as their code page depends on their language.
std::string Utf8(const std::string& text)
{
    return AnsiToUtf8(text, TCodePage::Western1252);
}

// Tries the button on each operating-system column of the project, since every column can start
// other programs. A program missing in several columns is therefore reported once for each of
// them.
void CheckInstallationButton(const TDisc& disc, int index, const TMenuButton& button, TDiscReport& report)
{
    const auto& systems = *Project().OperatingSystems;
    for (int column = 0; column < systems.Count(); ++column) {
        // One record serves the whole column: button and system are set once, language and command
        // line are overwritten for each command, and push_back stores a copy.
        TDiscProblem problem;
        problem.button = index;
        problem.buttonName = Utf8(button.ButtonName);
        problem.system = systems.Items(column);
        std::vector<TInstallCommand> commands;
        try {
            // No drive: the paths are taken from the disc's root below.
            commands = InstallationCommands(button, Project().ButtonLanguages->Count(), column, "");
        } catch (const EVelmoError& error) {
            // The installer would stop the click with this error.
            problem.kind = "error";
            // The column yields this one problem and no commands, so nothing is added to the
            // command-line count for it.
            problem.missing = error.what();
            report.problems.push_back(problem);
            continue;
        }
        for (const auto& command : commands) {
            ++report.commandLines;
            // Read as the installer reads it, in the code page of its language entry.
            const std::string text = AnsiToUtf8(command.command, CodePageOfLanguage(command.language));
            // The split is given the disc's own file test, so where the program ends and its
            // arguments begin can depend on which files exist.
            const TStartCommand split =
                SplitStartCommand(text, [&](const std::string& path) { return disc.Exists(path); });
            problem.language = command.language;
            problem.commandLine = text;
            // A missing program is reported as missing only; the advice about quotes is kept for a
            // program that was found.
            if (!disc.Exists(split.program)) {
                problem.kind = "program";
                problem.missing = split.program;
                report.problems.push_back(problem);
            } else if (split.blanksUnquoted) {
                // A copy, so that the warning flag does not stick to the shared record and turn a
                // missing program later in the column into a mere warning.
                TDiscProblem warning = problem;
                warning.kind = "warning";
                warning.warning = true;
                warning.missing = "the program " + split.program +
                                  " holds blanks but is not in quotes: write it in quotes so that no other file is "
                                  "taken for it";
                report.problems.push_back(warning);
            }
        }
    }
}

// Checks the reader program once and then one manual for each manual language. With three
// languages the file count rises by four, whether or not the files are there.
void CheckManualButton(const TDisc& disc, int index, const TMenuButton& button, TDiscReport& report)
{
    const auto& p = Project();
    TDiscProblem problem;
    problem.button = index;
    problem.buttonName = Utf8(button.ButtonName);
    ++report.files;
    // Comes before the loop because the record has no language yet: the reader belongs to all
    // manuals, and its line in the report must not name one.
    if (!disc.Exists(p.AcrobatReaderLocation)) {
        problem.kind = "Acrobat Reader";
        problem.missing = Utf8(p.AcrobatReaderLocation);
        report.problems.push_back(problem);
    }
    for (std::uint8_t language : p.ManualLanguages->Codes()) {
        ++report.files;
        std::string manual = ManualFileName(p.ProductNumber, language);
        if (disc.Exists(manual))
            continue;
        problem.language = language;
        problem.kind = "manual";
        problem.missing = Utf8(manual);
        report.problems.push_back(problem);
    }
}

// The highest codes accepted, themselves included: languages run from 1 to 12, operating systems
// from 0 to 6 and product groups from 0 to 4.
constexpr std::uint8_t LastLanguage = 12;
constexpr std::uint8_t LastSystem = 6;
constexpr std::uint8_t LastGroup = 4;

// A button of -1 marks a value of the project as a whole, and ReportText then prints the path
// without a name. Any other index must be valid in Project().Buttons, because the name is fetched
// from there.
void AddValueProblem(TDiscReport& report, const std::string& path, const std::string& message, int button = -1)
{
    TDiscProblem problem;
    problem.kind = "value";
    problem.path = path;
    problem.missing = message;
    problem.button = button;
    if (button >= 0)
        problem.buttonName = Utf8((*Project().Buttons)[static_cast<std::size_t>(button)]->ButtonName);
    report.problems.push_back(problem);
}

// Works on any list with Count and Items, and accepts both ends of the range. A button-language
// list of 1 and 13 gives one problem, at "/buttonLanguages/1", saying that language 13 is not in
// the catalogue.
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
void CheckValues(TDiscReport& report)
{
    const auto& p = Project();
    if (p.ProductGroup > LastGroup)
        AddValueProblem(report, "/productGroup",
                        "product group " + std::to_string(p.ProductGroup) + " is not in the catalogue");
    // Independent of the test above, so a group of 5 that is also absent from the list gives two
    // problems under the same path.
    if (p.ProductGroups->IndexOf(p.ProductGroup) < 0)
        AddValueProblem(report, "/productGroup",
                        "product group " + std::to_string(p.ProductGroup) +
                            " is not in the product-group list: the designer cannot save it");
    CheckCodes(report, "/buttonLanguages", *p.ButtonLanguages, 1, LastLanguage, "language");
    CheckCodes(report, "/manualLanguages", *p.ManualLanguages, 1, LastLanguage, "language");
    CheckCodes(report, "/operatingSystems", *p.OperatingSystems, 0, LastSystem, "operating system");
    const auto& buttons = *p.Buttons;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const TMenuButton& button = *buttons[i];
        const std::string path = "/buttons/" + std::to_string(i);
        const int index = static_cast<int>(i);
        if (button.ButtonType() > btExit)
            AddValueProblem(report, path + "/type",
                            "button type " + std::to_string(button.ButtonType()) +
                                " does nothing when clicked, and the designer drops it",
                            index);
        const auto& languages = button.LanguageList;
        for (int k = 0; k < languages.Count(); ++k) {
            const std::uint8_t code = languages.Items(k);
            const std::string codePath = path + "/languages/" + std::to_string(k) + "/code";
            if (code < 1 || code > LastLanguage)
                AddValueProblem(report, codePath, "language " + std::to_string(code) + " is not in the catalogue",
                                index);
            else if (languages.IndexOf(code) < k)
                AddValueProblem(report, codePath,
                                "language " + std::to_string(code) + " is listed twice: only its first entry is used",
                                index);
        }
    }
}

} // namespace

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
    std::error_code ec;
    // Tested first so that a wrong folder is reported as such, not as a setup file that cannot be
    // read.
    if (!fs::is_directory(discFolder, ec))
        throw ESetupFileError("Error reading file " + discFolder + ": no such folder");
    // Must come before the check, which takes everything it knows of the project from Project().
    LoadSetupFile(TDisc(discFolder).SetupDataFile());
    return CheckProjectOnDisc(discFolder, keepGoing);
}

// Needs a project already in Project(). Problems are gathered and not thrown, so one run lists
// them all; an exception leaves only when the walk is cancelled or fails.
TDiscReport CheckProjectOnDisc(const std::string& discFolder, const std::function<bool()>& keepGoing)
{
    TDisc disc(discFolder);
    TDiscReport report;
    CheckValues(report);
    try {
        for (const auto& finding : WalkDiscFolder(discFolder, keepGoing).findings) {
            TDiscProblem problem;
            problem.kind = "entry";
            problem.path = finding.path;
            problem.missing = finding.problem;
            report.problems.push_back(problem);
        }
    } catch (const EPublishCancelled&) {
        throw;
    } catch (const EPublishError& error) {
        throw ESetupFileError(error.what());
    }
    // Missing manuals are listed under the first manual button alone, and their files enter the
    // count once.
    bool manualChecked = false;
    const auto& buttons = *Project().Buttons;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const TMenuButton& button = *buttons[i];
        if (button.ButtonType() == btInstallation) {
            CheckInstallationButton(disc, static_cast<int>(i), button, report);
        } else if (button.ButtonType() == btManual && !manualChecked) {
            // A second manual button opens the same files.
            CheckManualButton(disc, static_cast<int>(i), button, report);
            manualChecked = true;
        }
    }
    return report;
}

// Makes text fit to print on one line: characters pass through unchanged, while control characters
// and broken bytes become visible escapes. A line feed comes out as "\x0a".
std::string Printable(const std::string& utf8)
{
    static const char hex[] = "0123456789abcdef";
    auto escape = [](unsigned char byte) { return std::string("\\x") + hex[byte >> 4] + hex[byte & 15]; };
    std::string text;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        // The leading bits of the first byte give the length of the character: 0xC3 shifted right
        // by 5 is 6, so two bytes. A continuation byte in first place matches no case and gets 0,
        // which marks it as broken.
        const std::size_t length = byte < 0x80         ? 1
                                   : (byte >> 5) == 6  ? 2
                                   : (byte >> 4) == 14 ? 3
                                   : (byte >> 3) == 30 ? 4
                                                       : 0;
        // The length is tested against the end of the text first, so the loop below cannot read
        // past a character that is cut off.
        bool valid = length > 0 && i + length <= utf8.size();
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
        // C1 controls (U+0080 to U+009F) act on a terminal like the C0 ones.
        const bool c1 = length == 2 && valid && byte == 0xC2 && static_cast<unsigned char>(utf8[i + 1]) < 0xA0;
        // Just one byte is escaped before the scan goes on, so a broken start does not swallow
        // what follows: the bytes 0x41 0xC3 0x28 print as "A\xc3(".
        if (!valid || byte < 0x20 || byte == 0x7F) {
            text += escape(byte);
            ++i;
        } else if (c1) {
            text += std::string("\\u00") + hex[static_cast<unsigned char>(utf8[i + 1]) >> 4] +
                    hex[static_cast<unsigned char>(utf8[i + 1]) & 15];
            i += 2;
        } else {
            text.append(utf8, i, length);
            i += length;
        }
    }
    return text;
}

std::string ReportText(const TDiscReport& report)
{
    std::string text;
    for (const auto& problem : report.problems) {
        // These kinds are located by a path of their own and may have no button, so they must not
        // reach the lines below, which print the button's number.
        if (problem.kind == "value" || problem.kind == "entry") {
            text += Printable(problem.path);
            if (problem.button >= 0)
                text += " \"" + Printable(problem.buttonName) + "\"";
            text += ": " + Printable(problem.missing) + "\n";
            continue;
        }
        text += "/buttons/" + std::to_string(problem.button) + " \"" + Printable(problem.buttonName) + "\"";
        if (problem.language)
            text += ", " + LanguageText(*problem.language);
        if (problem.system)
            text += ", " + OperatingSystemText(*problem.system);
        // The wording follows the kind, with "error" first. What is neither an error nor a warning
        // is a missing file, and its kind is printed as the noun, as in "manual ... is missing".
        if (problem.kind == "error")
            text += ": the installer stops with \"" + Printable(problem.missing) + "\"\n";
        else if (problem.warning)
            text += ": warning: " + Printable(problem.missing) + "\n";
        else
            text += ": " + problem.kind + " " + Printable(problem.missing) + " is missing\n";
    }
    std::size_t warnings = 0;
    for (const auto& problem : report.problems)
        warnings += problem.warning ? 1 : 0;
    // Warnings sit in the same list but are counted apart. Five entries with two warnings, when
    // Complete() is false, end as "3 problems, the disc is incomplete: ... checked, 2 warnings."
    const std::size_t problems = report.problems.size() - warnings;
    std::string checked =
        std::to_string(report.commandLines) + " command lines and " + std::to_string(report.files) + " files checked";
    if (warnings > 0)
        checked += ", " + std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings");
    if (report.Complete())
        text += "The disc is complete: " + checked + ".\n";
    else
        text += std::to_string(problems) + (problems == 1 ? " problem" : " problems") +
                ", the disc is incomplete: " + checked + ".\n";
    return text;
}
