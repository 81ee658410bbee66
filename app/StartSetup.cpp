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
    std::unique_ptr<TfrmImages> Images;
    std::unique_ptr<TfrmSoftwareInstaller> Installer;
    std::unique_ptr<TfrmSoftwareInstallerDesigner> Designer;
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
        if (windows.Designer) {
            windows.Designer.reset();
            note('-', "designer window");
        }
        if (windows.Installer) {
            windows.Installer.reset();
            note('-', "installer window");
        }
        if (windows.Images) {
            windows.Images.reset();
            note('-', "picture-holder window");
        }
    };
    try {
        windows.Images = std::make_unique<TfrmImages>();
        note('+', "picture-holder window");
        windows.Installer = std::make_unique<TfrmSoftwareInstaller>();
        note('+', "installer window");
        windows.Designer = std::make_unique<TfrmSoftwareInstallerDesigner>();
        note('+', "designer window");
        project.emplace();
        for (const char* name : ProjectObjectNames)
            note('+', name);

        // The preview takes its project from the designer's controls; the installer layer knows
        // the designer only through these links.
        TfrmSoftwareInstallerDesigner& designer = *windows.Designer;
        platform::IPlatform& system = platform::Platform();
        windows.Installer->SetProject(*project, system, {designerMode, [&designer] { designer.ControlsToProject(); }});
        designer.SetProject(*project, system);
        designer.SetPreviewWindow(windows.Installer.get());
        // The application title: the window class a desktop names the program by, and the
        // desktop entry that carries the same name. The windows' captions stay their own.
        if (designerMode) {
            QApplication::setApplicationName(QStringLiteral("Velmo Software Installer Designer"));
            QGuiApplication::setDesktopFileName(QStringLiteral("velmo-software-installer-designer"));
            Dialogs().Exec(*windows.Designer);
        } else {
            QApplication::setApplicationName(QStringLiteral("Velmo Software Installer"));
            QGuiApplication::setDesktopFileName(QStringLiteral("velmo-software-installer"));
            Dialogs().Exec(*windows.Installer);
        }
    } catch (...) {
        freeAll();
        throw;
    }
    freeAll();
}

} // namespace velmo
