#include "project/uLaunch.h"

#include "platform/AsciiText.h"
#include "platform/Platform.h"

namespace {

using platform::RegistryResult;
using platform::RegistryRoot;

const std::string RunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const std::string RunValue = "VelmoInstaller";

// A program path with blanks would be cut at its first blank, and "D:\My Disc\Setup.exe" could
// start a planted "D:\My.exe"; when the whole line names a file, it is that file, quoted.
std::string ProgramQuotedIfWhole(const std::string& commandLine)
{
    std::string line = TrimText(commandLine);
    if (line.find_first_of(" \t") == std::string::npos || line.find('"') != std::string::npos)
        return commandLine;
    return platform::Platform().FileExists(line) ? "\"" + line + "\"" : commandLine;
}

void RemoveRunEntry(RegistryRoot root)
{
    auto& system = platform::Platform();
    if (system.OpenKey(root, RunKey, false) == RegistryResult::Ok &&
        system.ValueExists(root, RunKey, RunValue) == RegistryResult::Ok)
        system.DeleteValue(root, RunKey, RunValue);
}

bool AddRunEntry(RegistryRoot root, const std::string& commandLine)
{
    auto& system = platform::Platform();
    return system.OpenKey(root, RunKey, false) == RegistryResult::Ok &&
           system.WriteString(root, RunKey, RunValue, commandLine) == RegistryResult::Ok;
}

} // namespace

bool RunCommand(const std::string& commandLine)
{
    return StartProcess(commandLine);
}

bool StartProcess(const std::string& commandLine)
{
    return platform::Platform().StartProcess(ProgramQuotedIfWhole(commandLine));
}

bool OpenWithShell(const std::string& target)
{
    return platform::Platform().OpenWithShell(target);
}

void SetRunEntry(bool add)
{
    // Machine-wide where the user may change it, else the user's own Run key; never an error.
    RemoveRunEntry(RegistryRoot::LocalMachine);
    RemoveRunEntry(RegistryRoot::CurrentUser);
    if (!add)
        return;
    // Quoted, so that a path with blanks starts this program and nothing else.
    const std::string commandLine = "\"" + platform::Platform().ModuleFileName() + "\"";
    if (!AddRunEntry(RegistryRoot::LocalMachine, commandLine))
        AddRunEntry(RegistryRoot::CurrentUser, commandLine);
}
