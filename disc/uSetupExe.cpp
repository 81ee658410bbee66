/*
 * Looks for the Setup.exe to publish: first where VELMO_SETUP_EXE says, then at a place derived
 * from the program's own path, then at a path fixed at build time, if there is one. An empty
 * result means none was found.
 */
#include "disc/uSetupExe.h"

#include "platform/Folders.h"

#include <cstdlib>

namespace folders = platform::folders;

std::string FindSetupExe(const std::string& programPath)
{
    // Returned without a look at the file, so a wrong name does not fall back to another copy.
    if (const char* chosen = std::getenv("VELMO_SETUP_EXE"); chosen && *chosen)
        return chosen;
    if (programPath.empty())
        return {};
    const std::string programFolder = folders::FolderOf(programPath);
#ifdef _WIN32
    // The maker's staff keep the two programs in one folder.
    if (const std::string beside = folders::Join(programFolder, "Setup.exe"); folders::IsFile(beside))
        return beside;
#else
    // For /usr/bin/x this gives /usr/share/velmo-software-installer/Setup.exe.
    std::string installed = folders::Join(
        folders::Join(folders::Join(folders::FolderOf(programFolder), "share"), "velmo-software-installer"),
        "Setup.exe");
    if (folders::IsFile(installed))
        return installed;
#endif
#ifdef VELMO_BUILT_SETUP_EXE
    if (folders::IsFile(VELMO_BUILT_SETUP_EXE))
        return VELMO_BUILT_SETUP_EXE;
#endif
    return {};
}

std::string SetupExeMissingText()
{
#ifdef _WIN32
    return "Setup.exe, the installer for Windows, was not found: put it in the folder of SetupDesigner.exe";
#else
    return "Setup.exe, the installer for Windows, was not found: build it with "
           "\"cmake --preset win32 && cmake --build build-win32 --target SetupExe\" "
           "or name it in VELMO_SETUP_EXE";
#endif
}
