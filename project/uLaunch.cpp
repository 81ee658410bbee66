/*
 * Starts programs and documents through the platform layer and manages the registry value that
 * makes Windows run a command at log-on. SetRunEntry clears that value under both roots, then
 * writes it under the first root that accepts it; RunEntryCommandLines reads both roots back.
 */
#include "project/uLaunch.h"

#include "platform/AsciiText.h"
#include "platform/Platform.h"

namespace {

using platform::RegistryResult;
using platform::RegistryRoot;

const std::string RunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const std::string RunValue = "VelmoInstaller";

void RemoveRunEntry(RegistryRoot root)
{
    auto& system = platform::Platform();
    // Deletes only once the key has opened and the value is known to exist; any other result is
    // passed over, so a missing entry is no failure.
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

bool RunCommand(const std::string& program, const std::string& commandLine)
{
    return StartProcess(program, commandLine);
}

bool StartProcess(const std::string& program, const std::string& commandLine)
{
    return platform::Platform().StartProcess(program, commandLine);
}

bool OpenWithShell(const std::string& target)
{
    return platform::Platform().OpenWithShell(target);
}

void SetRunEntry(bool add)
{
    // Machine-wide where the user may change it, else the user's own Run key; never an error.
    RemoveRunEntry(RegistryRoot::LocalMachine);
    // Both roots are cleared even when adding, as an entry left under the user's root would
    // otherwise run beside a new machine-wide one.
    RemoveRunEntry(RegistryRoot::CurrentUser);
    if (!add)
        return;
    const std::string commandLine = platform::Platform().RestartCommandLine();
    // Failing either to open the key or to write the value leads to the second root.
    if (!AddRunEntry(RegistryRoot::LocalMachine, commandLine))
        AddRunEntry(RegistryRoot::CurrentUser, commandLine);
}

std::string RunEntryCommandLines()
{
    auto& system = platform::Platform();
    std::string lines;
    for (const auto root : {RegistryRoot::LocalMachine, RegistryRoot::CurrentUser}) {
        std::string value;
        if (system.ReadString(root, RunKey, RunValue, value) == RegistryResult::Ok)
            lines += value + "\n";
    }
    return lines;
}
