#include "app/StartSetup.h"

#include "designer/qt/DesignerWindow.h"
#include "gui/Dialogs.h"
#include "installer/qt/ImagesDialog.h"
#include "installer/qt/InstallerWindow.h"
#include "project/Globals.h"

#include <QApplication>

#include <memory>
#include <optional>
#include <string>

namespace velmo {

namespace {

// The windows of one run, freed in the reverse order of their creation.
struct Windows {
    std::unique_ptr<TfrmImages> images;
    std::unique_ptr<TfrmSoftwareInstaller> installer;
    std::unique_ptr<TfrmSoftwareInstallerDesigner> designer;
};

} // namespace

void StartSetup(bool designerMode, const std::function<void(const char*)>& trace)
{
    auto note = [&](char sign, const char* name) {
        if (trace)
            trace((std::string(1, sign) + name).c_str());
    };
    Windows windows;
    // The project's containers come after the windows and go before them; the program's one
    // project, handed to both windows.
    std::optional<TProjectSettings> project;
    auto freeAll = [&] {
        if (project) {
            project.reset();
            for (std::size_t i = ProjectObjectNames.size(); i-- > 0;)
                note('-', ProjectObjectNames[i]);
        }
        if (windows.designer) {
            windows.designer.reset();
            note('-', "designer window");
        }
        if (windows.installer) {
            windows.installer.reset();
            note('-', "installer window");
        }
        if (windows.images) {
            windows.images.reset();
            note('-', "picture-holder window");
        }
    };
    try {
        windows.images = std::make_unique<TfrmImages>();
        note('+', "picture-holder window");
        windows.installer = std::make_unique<TfrmSoftwareInstaller>();
        note('+', "installer window");
        windows.designer = std::make_unique<TfrmSoftwareInstallerDesigner>();
        note('+', "designer window");
        project.emplace();
        for (const char* name : ProjectObjectNames)
            note('+', name);

        // The preview takes its project from the designer's controls; the installer layer knows
        // the designer only through these links.
        TfrmSoftwareInstallerDesigner& designer = *windows.designer;
        platform::IPlatform& system = platform::Platform();
        windows.installer->SetProject(*project, system, {designerMode, [&designer] { designer.ControlsToProject(); }});
        designer.SetProject(*project, system);
        designer.SetPreviewWindow(windows.installer.get());
        // The application title: the window class a desktop names the program by, and the
        // desktop entry that carries the same name. The windows' captions stay their own.
        if (designerMode) {
            QApplication::setApplicationName(QStringLiteral("Velmo Software Installer Designer"));
            QGuiApplication::setDesktopFileName(QStringLiteral("velmo-software-installer-designer"));
            Dialogs().Exec(*windows.designer);
        } else {
            QApplication::setApplicationName(QStringLiteral("Velmo Software Installer"));
            QGuiApplication::setDesktopFileName(QStringLiteral("velmo-software-installer"));
            Dialogs().Exec(*windows.installer);
        }
    } catch (...) {
        freeAll();
        throw;
    }
    freeAll();
}

} // namespace velmo
