#pragma once
// Running a command line the user wrote (a sign command) through the system's command
// interpreter, its output kept, within a time limit and only while the caller wants it, and a
// private folder for the files it works on.

#include <functional>
#include <string>

#include "platform/Result.h"

namespace velmo {

namespace platform {

struct TCommandRun {
    bool Started = false; // the interpreter ran
    int Status = -1;      // the exit status; -1 when it did not end by itself
    bool TimedOut = false;
    bool Cancelled = false;
    std::string Output; // standard output and error together, at most MaxCommandOutput bytes
};

constexpr std::size_t MaxCommandOutput = 64 * 1024;

// Runs `commandLine` with /bin/sh -c (POSIX) or cmd.exe /d /c (Windows), nothing on its standard
// input, for at most `seconds` and while `keepGoing` (when set) answers true; a run that overstays
// or is cancelled is stopped with every process it started.
TCommandRun RunCommandLine(const std::string& commandLine, int seconds, const std::function<bool()>& keepGoing);

// A path as one word of a command line for that interpreter: quoted so that blanks and the
// interpreter's special characters stay in it.
std::string QuotedForCommandLine(const std::string& path);

// A new folder in the user's temporary folder that only the user can reach, or why none can be made.
TResult<std::string> MakePrivateFolder();
// Removes the folder and the files in it (no subfolders are expected; those are left).
void RemovePrivateFolder(const std::string& folder);

} // namespace platform

} // namespace velmo
