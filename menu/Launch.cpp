/*
 * Process starts and shell opens go straight to the platform interface, and its result comes back
 * unchanged. The rest manages one registry value that may sit in the machine-wide or the user's
 * hive: SetRunEntry clears both places, then writes to the first that accepts it, and
 * RunEntryCommandLines reads both back.
 */
#include "menu/Launch.h"

#include "platform/AsciiText.h"
#include "platform/Platform.h"

namespace velmo {

namespace {

using platform::RegistryResult;
using platform::RegistryRoot;

const std::string RunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const std::string RunValue = "VelmoInstaller";

// The delete is tried only once the key opens and the value is found; its own result is dropped,
// so a refused delete goes unnoticed.
void RemoveRunEntry(platform::IPlatform& system, RegistryRoot root)
{
    if (system.OpenKey(root, RunKey, false) == RegistryResult::Ok &&
        system.ValueExists(root, RunKey, RunValue) == RegistryResult::Ok)
        system.DeleteValue(root, RunKey, RunValue);
}

// False when either the open or the write fails, which sends SetRunEntry on to the user's hive.
bool AddRunEntry(platform::IPlatform& system, RegistryRoot root, const std::string& commandLine)
{
    return system.OpenKey(root, RunKey, false) == RegistryResult::Ok &&
           system.WriteString(root, RunKey, RunValue, commandLine) == RegistryResult::Ok;
}

} // namespace

bool RunCommand(platform::IPlatform& system, const std::string& program, const std::string& commandLine)
{
    return StartProcess(system, program, commandLine);
}

bool StartProcess(platform::IPlatform& system, const std::string& program, const std::string& commandLine)
{
    return system.StartProcess(program, commandLine);
}

bool OpenWithShell(platform::IPlatform& system, const std::string& target)
{
    return system.OpenWithShell(target);
}

void SetRunEntry(platform::IPlatform& system, bool add)
{
    // Machine-wide where the user may change it, else the user's own Run key; never an error.
    RemoveRunEntry(system, RegistryRoot::LocalMachine);
    // Without this, a user entry from an earlier call could stay beside a new machine-wide one and
    // start the program twice.
    RemoveRunEntry(system, RegistryRoot::CurrentUser);
    if (!add)
        return;
    const std::string commandLine = system.RestartCommandLine();
    if (!AddRunEntry(system, RegistryRoot::LocalMachine, commandLine))
        AddRunEntry(system, RegistryRoot::CurrentUser, commandLine);
}

std::string RunEntryCommandLines(platform::IPlatform& system)
{
    std::string lines;
    for (const auto root : {RegistryRoot::LocalMachine, RegistryRoot::CurrentUser}) {
        std::string value;
        // A root that cannot be read adds no line; otherwise the machine-wide line comes first.
        if (system.ReadString(root, RunKey, RunValue, value) == RegistryResult::Ok)
            lines += value + "\n";
    }
    return lines;
}

} // namespace velmo
