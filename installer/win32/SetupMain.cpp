// Setup.exe: the installer on Windows, one file that runs from the disc. It reads Setup.dat beside
// itself and shows the start menu; installer mode only (the designer is SetupDesigner.exe).
#include "installer/core/uMenuLook.h"
#include "installer/win32/fSoftwareInstallerWin32.h"
#include "installer/win32/uTaskbarWindow.h"
#include "installer/win32/uWin32Pictures.h"
#include "installer/win32/uWin32Text.h"
#include "platform/win32/Win32Utf8.h"
#include "project/uGlobals.h"

#include <commctrl.h>
#include <objbase.h>
#include <windows.h>

#include <exception>

namespace {

void RunInstaller(HINSTANCE instance)
{
    TProjectObjects objects;
    // The application's title and icon on the task bar; the window keeps its own caption.
    TTaskbarWindow taskbar(instance, platform::win32::Utf8ToWide(InstallerProgramName).c_str());
    TPictures pictures(instance);
    TInstallerWindow window(instance, taskbar.Handle(), pictures);
    window.ShowModal();
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    // The pictures are decoded through COM; the common controls are those of the manifest.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    int status = 0;
    const std::wstring programName = platform::win32::Utf8ToWide(InstallerProgramName);
    try {
        RunInstaller(instance);
    } catch (const std::exception& error) {
        MessageBoxW(nullptr, platform::win32::Utf8ToWide(error.what()).c_str(), programName.c_str(),
                    MB_OK | MB_ICONERROR);
        status = 1;
    }
    CoUninitialize();
    return status;
}
