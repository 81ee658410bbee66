#include "installer/win32/RunInstaller.h"

#include "installer/win32/InstallerWindow.h"
#include "installer/win32/Pictures.h"
#include "installer/win32/TaskbarWindow.h"
#include "platform/win32/Utf8.h"
#include "project/Globals.h"

#include <commctrl.h>
#include <objbase.h>

namespace velmo {

void RunInstaller(HINSTANCE instance, platform::IPlatform& system)
{
    TProjectSettings project;
    // The application's title and icon on the task bar; the window keeps its own caption.
    TTaskbarWindow taskbar(instance, platform::win32::Utf8ToWide(InstallerProgramName).c_str());
    TPictures pictures(instance);
    TInstallerWindow window(instance, taskbar.Handle(), pictures, project, system);
    window.ShowModal();
}

void StartWindowsProgram()
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
}

} // namespace velmo
