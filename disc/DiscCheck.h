#pragma once
// The check of a finished disc folder: reads its setup data file as the installer would and looks,
// for every installation button, button language and operating system, for the program the start
// command names, and for Acrobat Reader and every manual when the project has a manual button.
// One finding per missing file, with the places that name it. It also notes the language entries
// of a button that have no command on a system where other entries have one (the installer offers
// the languages that have one there), and the values that a file may hold but the installer
// cannot act on: codes outside their catalogue, a language listed twice in a button, a button type
// that does nothing. And it walks the folder as the image would take it (see DiscTree.h).

#include "project/Globals.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmo {

class TMenuButton;

// Where a finding comes from: a button, in one of its languages, on some systems.
struct TDiscPlace {
    int Button = -1;                      // position in the button list, as in /buttons/N
    std::string ButtonName;               // UTF-8: the button's title in its first language
    std::optional<std::uint8_t> Language; // the language entry or manual language concerned
    std::vector<std::uint8_t> Systems;    // the operating systems concerned; empty: all of them
    std::string CommandLine;              // UTF-8, for programs: the command naming it
};

struct TDiscProblem {
    // "program", "Acrobat Reader", "manual": `missing` is the disc path not found;
    // "command": language entries without a command where others have one (a note: the
    // installer offers the languages that have one);
    // "error": `missing` is the message the installer would stop with;
    // "warning": `missing` says what is worth a look;
    // "value": `missing` is the message, `path` the JSON path of the value;
    // "entry": `missing` is the message, `path` the entry's disc path.
    std::string Kind;
    std::string Missing;
    std::string Path;
    std::vector<TDiscPlace> Places; // where it comes from, in button and language order
    bool Warning = false;           // worth a look, but no reason to stop publishing
};

struct TDiscReport {
    std::vector<TDiscProblem> Problems;
    int CommandLines = 0;  // command lines checked
    int Files = 0;         // Acrobat Reader and manual files checked
    std::string Signature; // what the disc's Setup.exe says of its signature; empty without one
    // For projects with the newer Windows columns: which program each Windows starts, a line for
    // each installation button and the languages that start the same programs.
    std::vector<std::string> Systems;
    // The programs the installation buttons start that the disc holds, each once as the first
    // command names it, and what each one's signature says.
    std::vector<std::string> Programs;
    std::vector<std::string> ProgramSignatures;
    // Nothing is missing or wrong; warnings may remain.
    bool Complete() const
    {
        for (const auto& problem : Problems)
            if (!problem.Warning)
                return false;
        return true;
    }
};

// Fails with EProjectFileError when the folder or its setup data file is missing or unreadable.
// `keepGoing` is asked while the folder is walked (EPublishCancelled when it says stop). A finished
// disc whose Setup.exe is unsigned gets a warning.
TDiscReport CheckDisc(const std::string& discFolder, const std::function<bool()>& keepGoing = {});
// The same check of `project` against a folder that need not hold a
// setup data file yet (publishing checks before it writes one).
TDiscReport CheckProjectOnDisc(const TProjectSettings& project, const std::string& discFolder,
                               const std::function<bool()>& keepGoing = {});

// Who signed the disc folder's Setup.exe, and a warning when the signature no longer covers it.
void AddSignature(TDiscReport& report, const std::string& discFolder);
// What the signature of each program of `report.programs` says: asked for by `setupdat check
// --signatures`, since it reads every program the menu starts.
void AddProgramSignatures(TDiscReport& report, const std::string& discFolder);

// The report as lines of text, a finding a line, and a last line that sums it up.
std::string ReportText(const TDiscReport& report);
// Texts of the report's parts, shared with its other forms.
std::string LanguageText(std::uint8_t code);
// A button as the report names it: its title in its first language, else its name.
std::string ButtonTitle(const TMenuButton& button);
std::string OperatingSystemText(std::uint8_t code);

// A text from outside (a file's texts, a folder's names) made safe to print on a terminal:
// control characters and bytes that are not UTF-8 are shown as escapes ("\x1b").
std::string Printable(const std::string& utf8);

} // namespace velmo
