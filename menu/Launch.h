#pragma once
// How the installer starts programs and opens documents and web pages, and the Run entry that
// starts the installer again at the next log-on.

#include "platform/Platform.h"

#include <string>

namespace velmo {

// Starts `program` with the whole command line (UTF-8) as a new process; true when it was created.
bool RunCommand(platform::IPlatform& system, const std::string& program, const std::string& commandLine);
bool StartProcess(platform::IPlatform& system, const std::string& program, const std::string& commandLine);
// Opens a document or web address with its associated program; true on success.
bool OpenWithShell(platform::IPlatform& system, const std::string& target);
// Removes the entry that starts the installer at the next log-on and, when `add` is set, writes
// it anew with the program's own path.
void SetRunEntry(platform::IPlatform& system, bool add);
// The command lines the Run entries hold now (machine-wide and the user's); empty where none.
std::string RunEntryCommandLines(platform::IPlatform& system);

} // namespace velmo
