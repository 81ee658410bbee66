#include "disc/uSetupExe.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
bool IsFile(const fs::path& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}
} // namespace

std::string FindSetupExe(const std::string& programPath)
{
    if (const char* chosen = std::getenv("VELMO_SETUP_EXE"); chosen && *chosen)
        return chosen;
    const fs::path installed =
        fs::path(programPath).parent_path().parent_path() / "share" / "velmo-software-installer" / "Setup.exe";
    if (!programPath.empty() && IsFile(installed))
        return installed.string();
#ifdef VELMO_BUILT_SETUP_EXE
    if (IsFile(VELMO_BUILT_SETUP_EXE))
        return VELMO_BUILT_SETUP_EXE;
#endif
    return {};
}

std::string SetupExeMissingText()
{
    return "Setup.exe, the installer for Windows, was not found: build it with "
           "\"cmake --preset win32 && cmake --build build-win32 --target SetupExe\" "
           "or name it in VELMO_SETUP_EXE";
}
