// The download program: the unpacker with a whole disc packed after it (download/PayloadFormat.h).
// It checks what it carries, unpacks it into a private folder of its own, shows the disc's menu on
// that folder, and removes the folder once the menu and every program it started have ended.
#include "download/Unpack.h"
#include "download/win32/UnpackedDisc.h"
#include "download/win32/UnpackedDiscPlatform.h"
#include "installer/core/MenuLook.h"
#include "installer/win32/RunInstaller.h"
#include "platform/FileOps.h"
#include "platform/win32/Utf8.h"

#include <objbase.h>
#include <shellapi.h>
#include <windows.h>

#include <exception>
#include <optional>

using namespace velmo;

namespace {

using platform::win32::Utf8ToWide;
using platform::win32::WideToUtf8;

// No DLL from the folder the program runs from (a download folder holds whatever else was
// downloaded): every DLL loaded from now on comes from the system's folder.
void LoadDllsFromTheSystemOnly()
{
    SetDllDirectoryW(L"");
    using TSetDefault = BOOL(WINAPI*)(DWORD);
    const auto setDefault = reinterpret_cast<TSetDefault>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
    if (setDefault)
        setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

// The folder the Run entry names after a restart: "--unpacked FOLDER".
std::string FolderFromCommandLine()
{
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::string folder;
    if (arguments && count == 3 && WideToUtf8(arguments[1]) == UnpackedOption)
        folder = WideToUtf8(arguments[2]);
    LocalFree(arguments);
    return folder;
}

void Tell(const std::string& text)
{
    MessageBoxW(nullptr, Utf8ToWide(text).c_str(), Utf8ToWide(InstallerProgramName).c_str(), MB_OK | MB_ICONERROR);
}

// The disc, unpacked and checked: the earlier folder the Run entry names when it is still whole,
// else a new one.
TUnpackedDisc UnpackedDisc(const TPayloadReader& payload)
{
    if (const std::string earlier = FolderFromCommandLine(); !earlier.empty())
        if (std::optional<TUnpackedDisc> adopted = TUnpackedDisc::Adopt(earlier)) {
            if (!payload.UnpackedProblem(adopted->Folder()))
                return std::move(*adopted);
            adopted->Remove();
        }
    TUnpackedDisc disc = TUnpackedDisc::Make();
    try {
        payload.UnpackInto(disc.Folder());
    } catch (...) {
        disc.Remove();
        throw;
    }
    return disc;
}

int Run(HINSTANCE instance)
{
    const std::string self = platform::Platform().ModuleFileName();
    std::optional<TPayloadReader> payload;
    try {
        payload.emplace(self);
    } catch (const EDownloadError& error) {
        Tell("This download program is damaged: " + std::string(error.what()) +
             ". Nothing was started; download it again.");
        return 2;
    }
    const TStartedPrograms started;
    RemoveLeftDiscs(platform::Platform());
    std::optional<TUnpackedDisc> disc;
    try {
        disc.emplace(UnpackedDisc(*payload));
    } catch (const EDownloadError& error) {
        Tell("This download program cannot unpack its disc: " + std::string(error.what()) + ". Nothing was started.");
        return 2;
    }
    // Programs the menu starts begin in the disc's root, as a menu that a disc's autorun started
    // starts them.
    SetCurrentDirectoryW(Utf8ToWide(disc->Folder()).c_str());
    TUnpackedDiscPlatform platform(disc->Folder());
    int status = 0;
    try {
        RunInstaller(instance, platform);
    } catch (const std::exception& error) {
        Tell(error.what());
        status = 1;
    }
    // A folder some program works in cannot be removed.
    SetCurrentDirectoryW(Utf8ToWide(platform::fileops::TemporaryFolder()).c_str());
    // The folder stays while a program started from the menu may still need it; when they cannot
    // be followed it stays for a later start to remove.
    if (started.WaitForAll())
        disc->Remove();
    return status;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    LoadDllsFromTheSystemOnly();
    StartWindowsProgram();
    const int status = Run(instance);
    CoUninitialize();
    return status;
}
