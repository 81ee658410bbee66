/*
 * Works out, for a fixed table of Windows versions, which program each installation button would
 * start, and adds the result to a disc report. AddSystemMatrix first maps every running system to
 * a project column, then has ProgramsOf split that column's commands for each language row. The
 * resulting programs are compared with the system's processor for warnings and folded by
 * MatrixText into one line. The columns and the programs are plain vectors in the order of
 * RunningSystems(), so an index means the same system in all three.
 */
#include "disc/SystemMatrix.h"

#include "menu/Actions.h"
#include "menu/StartCommand.h"
#include "project/CodePages.h"
#include "project/Errors.h"
#include "project/Globals.h"
#include "project/Languages.h"
#include "project/OperatingSystems.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace velmo {

namespace {

using platform::TProcessor;

// One running system of each kind the catalogue tells apart, oldest first.
struct TRunningSystem {
    const char* Name;
    platform::OsVersion Version;
};

// The position of an entry is its identity: AddSystemMatrix and MatrixText look systems up by the
// index of a column or program. The vector is built on the first call and the same one is returned
// afterwards.
const std::vector<TRunningSystem>& RunningSystems()
{
    static const std::vector<TRunningSystem> systems = {
        {"Windows 95", {true, 1, 4, 0}},
        {"Windows 98", {true, 1, 4, 10}},
        {"Windows Millennium", {true, 1, 4, 90}},
        {"Windows NT", {true, 2, 4, 0}},
        {"Windows 2000", {true, 2, 5, 0}},
        {"Windows XP", {true, 2, 5, 1, 2600, TProcessor::X86}},
        {"Windows Vista", {true, 2, 6, 0, 6002, TProcessor::X64}},
        {"Windows 7", {true, 2, 6, 1, 7601, TProcessor::X64}},
        {"Windows 8 / 8.1", {true, 2, 6, 3, 9600, TProcessor::X64}},
        {"Windows 10 x86", {true, 2, 10, 0, 19045, TProcessor::X86}},
        {"Windows 10 x64", {true, 2, 10, 0, 19045, TProcessor::X64}},
        {"Windows 10 ARM64", {true, 2, 10, 0, 19045, TProcessor::Arm64}},
        {"Windows 11 x64", {true, 2, 10, 0, 26100, TProcessor::X64}},
        {"Windows 11 ARM64", {true, 2, 10, 0, 26100, TProcessor::Arm64}},
    };
    return systems;
}

// Operating-system codes from this one on mark a project that tells newer versions apart. It
// decides both whether the matrix is made at all and whether a column counts as written for an
// older Windows.
constexpr std::uint8_t FirstNewerCode = 7;

// Windows Vista, at 6.0, is the first entry that passes. Windows XP, at 5.1, does not, so it gets
// neither the column warning nor the processor warning.
bool Modern(const TRunningSystem& system)
{
    return system.Version.PlatformId == 2 && system.Version.Major >= 6;
}

const char* ProcessorName(TProcessor processor)
{
    switch (processor) {
    case TProcessor::X86: return "x86";
    case TProcessor::X64: return "x64";
    case TProcessor::Arm64: return "ARM64";
    default: return "";
    }
}

// The processor a path names in one of its parts ("\DRIVER\X64\SETUP.EXE", "setup_arm64.exe"), or
// Unknown when it names none or several.
TProcessor ProcessorNamed(const std::string& path)
{
    // Stays empty until a part names a processor, which differs from holding Unknown: that value
    // records that two parts disagreed.
    std::optional<TProcessor> named;
    std::string part;
    auto take = [&] {
        // Compares whole parts, in lower case for ASCII letters only. "\DRIVER\X64\SETUP.EXE"
        // gives an empty part, "driver", "x64", "setup" and "exe", of which just "x64" matches. A
        // folder called "x64tools" names nothing.
        std::string lower = part;
        for (auto& c : lower)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        part.clear();
        TProcessor found = TProcessor::Unknown;
        if (lower == "x64" || lower == "amd64" || lower == "x86_64")
            found = TProcessor::X64;
        else if (lower == "x86" || lower == "i386" || lower == "i686")
            found = TProcessor::X86;
        else if (lower == "arm64" || lower == "aarch64")
            found = TProcessor::Arm64;
        // Repeating the same processor changes nothing, while a different one turns the result
        // into Unknown for good: "\x86\x64\setup.exe" ends as Unknown, and a later part cannot
        // undo it, since it differs from Unknown as well.
        if (found != TProcessor::Unknown)
            named = named && *named != found ? TProcessor::Unknown : found;
    };
    for (char c : path) {
        if (c == '\\' || c == '/' || c == '.' || c == ' ' || c == '-')
            take();
        else
            part += c;
    }
    // The last part has no separator after it, so it is taken here.
    take();
    return named.value_or(TProcessor::Unknown);
}

std::string Joined(const std::vector<std::string>& parts, const char* between)
{
    std::string text;
    for (const auto& part : parts)
        text += (text.empty() ? "" : between) + part;
    return text;
}

// The program each running system starts for row `row` of `button`; empty where nothing starts.
std::vector<std::string> ProgramsOf(const TMenuButton& button, int languages, int row, const std::vector<int>& columns,
                                    const std::function<bool(const std::string&)>& exists)
{
    // Gets one entry for each column, in the same order, because callers read the result by
    // running-system index. If several commands carry the same row, the last one decides.
    std::vector<std::string> programs;
    for (int column : columns) {
        std::string program;
        // The try sits inside the loop so that an error in one column leaves the programs of the
        // others intact.
        try {
            // All rows of the column are made and the wanted one picked out. Its text is converted
            // from the code page of its own language before it is split.
            for (const auto& command : InstallationCommands(button, languages, column, ""))
                if (command.Row == row)
                    program =
                        SplitStartCommand(AnsiToUtf8(command.Command, CodePageOfLanguage(command.Language)), exists)
                            .Program;
        } catch (const EVelmoError&) {
            program.clear(); // the check names the error itself
        }
        // Pushed even when empty, or the systems after this one would shift by one place.
        programs.push_back(program);
    }
    return programs;
}

// "Windows 95, Windows 98: \DRIVER\WIN9X\SETUP.EXE; Windows 11 ARM64: \DRIVER\ARM64\SETUP.EXE".
std::string MatrixText(const std::vector<std::string>& programs)
{
    // A vector with a linear search keeps the groups in order of first appearance, which a map
    // would sort by program. Programs A, A, empty and B for the first four systems give "Windows
    // 95, Windows 98: A; Windows Millennium: nothing; Windows NT: B".
    std::vector<std::pair<std::string, std::vector<std::string>>> groups;
    for (std::size_t s = 0; s < programs.size(); ++s) {
        const std::string shown = programs[s].empty() ? "nothing" : programs[s];
        const auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == shown; });
        if (group != groups.end())
            group->second.push_back(RunningSystems()[s].Name);
        else
            groups.push_back({shown, {RunningSystems()[s].Name}});
    }
    std::vector<std::string> parts;
    for (const auto& [program, systems] : groups)
        parts.push_back(Joined(systems, ", ") + ": " + Printable(program));
    return Joined(parts, "; ");
}

} // namespace

void AddSystemMatrix(const TProjectSettings& project, TDiscReport& report,
                     const std::function<bool(const std::string& discPath)>& exists)
{
    const auto& list = project.OperatingSystems;
    const auto codes = list.Codes();
    // A project whose codes are all below 7 leaves here, before the report is touched.
    if (std::none_of(codes.begin(), codes.end(), [](std::uint8_t code) { return code >= FirstNewerCode; }))
        return;
    // The column each running system takes; a newer Windows on a column of old is worth a look.
    std::vector<int> columns;
    for (const TRunningSystem& system : RunningSystems()) {
        const int column = SystemColumn(list, system.Version);
        columns.push_back(column);
        // The test for a negative column comes first because Items must not be asked for it. A
        // Windows 11 entry that lands on a column with code 6 is warned about, as 6 is below 7;
        // one on code 7 or above is not.
        if (Modern(system) && (column < 0 || list.Items(column) < FirstNewerCode)) {
            TDiscProblem problem;
            problem.Kind = "warning";
            problem.Warning = true;
            problem.Missing = std::string(system.Name) +
                              (column < 0 ? " takes no column of the project"
                                          : " takes the \"" + OperatingSystemName(list.Items(column)) +
                                                "\" column, written for an older Windows") +
                              ": the project has no column for it";
            report.Problems.push_back(problem);
        }
    }
    // One warning for each program on each system of another processor, with every place naming it.
    std::map<std::pair<std::string, std::string>, std::size_t> processorWarnings;
    const auto& buttons = project.Buttons;
    const int languages = project.ButtonLanguages.Count();
    for (std::size_t b = 0; b < buttons.size(); ++b) {
        const TMenuButton& button = *buttons[b];
        if (button.ButtonType() != btInstallation)
            continue;
        // Languages that start the same programs share a line.
        std::vector<std::pair<std::string, std::vector<std::string>>> lines;
        // A row must exist both in the button's list and within the project's language count,
        // which is also the count handed to InstallationCommands.
        for (int row = 0; row < button.LanguageList.Count() && row < languages; ++row) {
            const std::uint8_t language = button.LanguageList.Items(row);
            const std::vector<std::string> programs = ProgramsOf(button, languages, row, columns, exists);
            for (std::size_t s = 0; s < programs.size(); ++s) {
                const TProcessor named = ProcessorNamed(programs[s]);
                const TProcessor running = RunningSystems()[s].Version.Processor;
                // A mismatch needs both sides known: "\DRIVER\X64\SETUP.EXE" is reported for
                // Windows 10 x86 and for the ARM64 systems, but a path that names no processor is
                // passed over.
                if (named == TProcessor::Unknown || running == TProcessor::Unknown || named == running ||
                    !Modern(RunningSystems()[s]))
                    continue;
                // The system is part of the key, so one program started on Windows 10 ARM64 and
                // Windows 11 ARM64 gives two warnings.
                const auto key = std::make_pair(programs[s], std::string(RunningSystems()[s].Name));
                auto found = processorWarnings.find(key);
                if (found == processorWarnings.end()) {
                    TDiscProblem problem;
                    problem.Kind = "warning";
                    problem.Warning = true;
                    problem.Missing = Printable(programs[s]) + ", whose path names " + ProcessorName(named) +
                                      ", starts on " + RunningSystems()[s].Name;
                    report.Problems.push_back(problem);
                    found = processorWarnings.emplace(key, report.Problems.size() - 1).first;
                }
                // Added for a new warning and a known one alike, so three languages that start the
                // same program give one warning with three places.
                TDiscPlace place;
                place.Button = static_cast<int>(b);
                place.ButtonName = ButtonTitle(button);
                place.Language = language;
                report.Problems[found->second].Places.push_back(place);
            }
            const std::string text = MatrixText(programs);
            // Rows are compared by their finished text, so languages are merged only when every
            // running system starts the same program for them.
            const auto line = std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.first == text; });
            if (line != lines.end())
                line->second.push_back(LanguageText(language));
            else
                lines.push_back({text, {LanguageText(language)}});
        }
        // Here `languages` is the list of names that share the text, and hides the count of the
        // same name above.
        for (const auto& [text, languages] : lines)
            report.Systems.push_back("\"" + Printable(ButtonTitle(button)) + "\" in " + Joined(languages, ", ") +
                                     " starts on " + text);
    }
}

} // namespace velmo
