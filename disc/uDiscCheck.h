#pragma once
// The check of a finished disc folder: reads its setup data file as the installer would and looks,
// for every installation button, button language and operating system, for the program the start
// command names, and for Acrobat Reader and every manual when the project has a manual button.
// It also names the values that a file may hold but the installer cannot act on: codes outside
// their catalogue, a language listed twice in a button, a button type that does nothing.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct TDiscProblem {
    int button = -1;                      // position in the button list, as in /buttons/N; -1: none
    std::string buttonName;               // UTF-8
    std::optional<std::uint8_t> language; // the language entry or manual language concerned
    std::optional<std::uint8_t> system;   // the operating-system code concerned
    std::string kind;                     // "program", "Acrobat Reader", "manual", "error", "value" or
                                          // "entry" (a file or folder of the disc folder)
    std::string missing;                  // UTF-8: the disc path not found, or the message
    std::string path;                     // for "value": the JSON path of the value concerned;
                                          // for "entry": the disc path of the entry
    std::string commandLine;              // UTF-8, for programs: the command line naming it
    bool warning = false;                 // worth a look, but no reason to stop publishing
};

struct TDiscReport {
    std::vector<TDiscProblem> problems;
    int commandLines = 0; // command lines checked
    int files = 0;        // Acrobat Reader and manual files checked
    // Nothing is missing or wrong; warnings may remain.
    bool Complete() const
    {
        for (const auto& problem : problems)
            if (!problem.warning)
                return false;
        return true;
    }
};

// Fails with ESetupFileError when the folder or its setup data file is missing or unreadable.
// The folder's own entries are checked as the image would take them (see uDiscTree.h);
// `keepGoing` is asked while the folder is walked (EPublishCancelled when it says stop).
TDiscReport CheckDisc(const std::string& discFolder, const std::function<bool()>& keepGoing = {});
// The same check of the project settings as they stand against a folder that need not hold a
// setup data file yet (publishing checks before it writes one).
TDiscReport CheckProjectOnDisc(const std::string& discFolder, const std::function<bool()>& keepGoing = {});

// A text from outside (a file's texts, a folder's names) made safe to print on a terminal:
// control characters and bytes that are not UTF-8 are shown as escapes ("\x1b").
std::string Printable(const std::string& utf8);

// The report as lines of text, a problem a line, and a last line that sums it up.
std::string ReportText(const TDiscReport& report);
// Texts of the report's parts, shared with its other forms.
std::string LanguageText(std::uint8_t code);
std::string OperatingSystemText(std::uint8_t code);
