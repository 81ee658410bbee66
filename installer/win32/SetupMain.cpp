// Setup.exe: the installer on Windows, one file that runs from the disc. It reads Setup.dat beside
// itself and shows the start menu; installer mode only (the designer is SetupDesigner.exe).
#include "installer/core/MenuLook.h"
#include "installer/win32/RunInstaller.h"
#include "platform/win32/Utf8.h"

#include <objbase.h>
#include <windows.h>

#include <exception>

using namespace velmo;

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    StartWindowsProgram();
    int status = 0;
    const std::wstring programName = platform::win32::Utf8ToWide(InstallerProgramName);
    try {
        RunInstaller(instance, platform::Platform());
    } catch (const std::exception& error) {
        MessageBoxW(nullptr, platform::win32::Utf8ToWide(error.what()).c_str(), programName.c_str(),
                    MB_OK | MB_ICONERROR);
        status = 1;
    }
    CoUninitialize();
    return status;
}
