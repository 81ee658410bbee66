// SetupDesigner.exe: the designer on Windows, one file that needs nothing installed. It edits,
// opens, saves, previews and prints setup data files.
#include "designer/core/DesignerCommands.h"
#include "designer/win32/DesignerWindow.h"
#include "platform/win32/Utf8.h"
#include "project/Globals.h"

#include <commctrl.h>
#include <objbase.h>
#include <windows.h>

#include <exception>

using namespace velmo;

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    // The preview's pictures are decoded through COM; the common controls are those of the manifest.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    int status = 0;
    try {
        TProjectSettings project;
        TDesignerWindow window(instance, project, platform::Platform());
        window.Run();
    } catch (const std::exception& error) {
        MessageBoxW(nullptr, platform::win32::Utf8ToWide(error.what()).c_str(),
                    platform::win32::Utf8ToWide(DesignerCaption).c_str(), MB_OK | MB_ICONERROR);
        status = 1;
    }
    CoUninitialize();
    return status;
}
