#include "app/StartSetup.h"

#include "designer/qt/fSoftwareInstallerDesigner.h"
#include "gui/uDialogs.h"
#include "installer/qt/fSoftwareInstaller.h"
#include "installer/qt/fSpecialImage.h"
#include "project/uGlobals.h"

#include <QApplication>

#include <memory>
#include <string>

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
    auto freeAll = [&] {
        FreeProjectObjects([&](const char* name) { note('-', name); });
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
        TakeProjectFromDesigner = nullptr;
    };
    try {
        windows.images = std::make_unique<TfrmImages>();
        note('+', "picture-holder window");
        windows.installer = std::make_unique<TfrmSoftwareInstaller>();
        note('+', "installer window");
        windows.designer = std::make_unique<TfrmSoftwareInstallerDesigner>();
        note('+', "designer window");
        CreateProjectObjects([&](const char* name) { note('+', name); });

        DesignerMode = designerMode;
        // The preview takes its project from the designer's controls; the installer layer knows
        // the designer only through these two links.
        TakeProjectFromDesigner = [] { ControlsToProject(); };
        windows.designer->SetPreviewWindow(windows.installer.get());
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
