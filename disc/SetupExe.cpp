/*
 * Picks the Windows program to publish by trying candidate paths in a fixed order, and words the
 * message for when none is found. The two finders differ only in the file name, environment
 * variable and built-in path they pass to one shared search. An empty result is the only sign of
 * failure, so a caller tests for it and then shows the matching message.
 */
#include "disc/SetupExe.h"

#include "platform/Folders.h"

#include <cstdlib>

namespace velmo {

namespace folders = platform::folders;

namespace {

std::string FindWindowsProgram(const std::string& name, const char* variable, const char* built,
                               const std::string& programPath)
{
    // The variable's value is returned without checking that the file exists, so a mistyped path
    // surfaces later, where the program is opened. A variable set to nothing counts as unset.
    if (const char* chosen = std::getenv(variable); chosen && *chosen)
        return chosen;
    if (programPath.empty())
        return {};
    const std::string programFolder = folders::FolderOf(programPath);
#ifdef _WIN32
    // The maker's staff keep the programs in one folder.
    if (const std::string beside = folders::Join(programFolder, name); folders::IsFile(beside))
        return beside;
#else
    // For /usr/bin/tool the program's folder is /usr/bin and its parent /usr, which gives
    // /usr/share/velmo-software-installer/Setup.exe.
    std::string installed = folders::Join(
        folders::Join(folders::Join(folders::FolderOf(programFolder), "share"), "velmo-software-installer"), name);
    if (folders::IsFile(installed))
        return installed;
#endif
    // An empty `built` is passed over without asking the file system. A path fixed at build time
    // may since have gone, hence the check.
    if (*built && folders::IsFile(built))
        return built;
    return {};
}

std::string MissingText(const std::string& name, const std::string& what, const std::string& target,
                        const std::string& variable)
{
#ifdef _WIN32
    (void)target;
    (void)variable;
    return name + ", " + what + ", was not found: put it in the folder of SetupDesigner.exe";
#else
    return name + ", " + what +
           ", was not found: build it with \"cmake --preset win32 && cmake --build build-win32 "
           "--target " +
           target + "\" or name it in " + variable;
#endif
}

} // namespace

#ifndef VELMO_BUILT_SETUP_EXE
#define VELMO_BUILT_SETUP_EXE ""
#endif
#ifndef VELMO_BUILT_SETUP_DOWNLOAD_EXE
#define VELMO_BUILT_SETUP_DOWNLOAD_EXE ""
#endif

std::string FindSetupExe(const std::string& programPath)
{
    return FindWindowsProgram("Setup.exe", "VELMO_SETUP_EXE", VELMO_BUILT_SETUP_EXE, programPath);
}

std::string FindDownloadUnpacker(const std::string& programPath)
{
    return FindWindowsProgram("SetupDownload.exe", "VELMO_SETUP_DOWNLOAD_EXE", VELMO_BUILT_SETUP_DOWNLOAD_EXE,
                              programPath);
}

std::string SetupExeMissingText()
{
    return MissingText("Setup.exe", "the installer for Windows", "SetupExe", "VELMO_SETUP_EXE");
}

std::string DownloadUnpackerMissingText()
{
    return MissingText("SetupDownload.exe", "the download program's unpacker", "SetupDownload",
                       "VELMO_SETUP_DOWNLOAD_EXE");
}

} // namespace velmo
