#pragma once
// How a start command is read, once for the disc check and both installers, so that what the
// check accepts is exactly what the installer starts.
//
// A start command names a program on the disc, from its root, and may add arguments:
// "\driver\setup.exe /s". The program is taken as Windows would be asked to take it, but safely:
// - in quotes, it is the whole quoted text ("\My Setup\setup.exe" /s);
// - without quotes, it is the longest part of the command, ending at a blank or at the end, that
//   names a file on the disc, and the rest are its arguments: "\My Setup\setup.exe /s" starts
//   "\My Setup\setup.exe" and never a planted "\My" or "\My.exe"; when no part names a file, the
//   program ends at the first blank (and the start fails or the check reports it missing);
// - every program path starts from the disc's root: a missing leading backslash is added, so
//   "_evil\run.sh" is "\_evil\run.sh" on the disc, never a file beside the disc's folder.

#include <functional>
#include <string>

namespace velmo {

struct TStartCommand {
    std::string Program;         // the disc path, with its leading backslash
    std::string Arguments;       // the rest as written, without the blanks before it
    bool BlanksUnquoted = false; // the program's path holds blanks and is not in quotes
};

// `command` is trimmed text, in any 8-bit or UTF-8 encoding (only ASCII blanks, quotes and
// backslashes are looked at). `exists` tells whether a disc path, in the same encoding, names a file.
TStartCommand SplitStartCommand(const std::string& command, const std::function<bool(const std::string&)>& exists);

// The command line that starts it from `drive`: the program's full path in quotes, then the
// arguments.
std::string StartCommandLine(const std::string& drive, const TStartCommand& command);

} // namespace velmo
