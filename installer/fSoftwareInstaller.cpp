/*
 * Defines the two designer globals, false and empty at first, and a dialog with its name, caption
 * and fixed size.
 */
#include "installer/fSoftwareInstaller.h"

bool DesignerMode = false;
std::function<void()> TakeProjectFromDesigner;

TfrmSoftwareInstaller::TfrmSoftwareInstaller(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSoftwareInstaller"));
    setWindowTitle(QStringLiteral("Velmo Software Installer v4.0"));
    setFixedSize(646, 442);
}

TfrmSoftwareInstaller::~TfrmSoftwareInstaller() = default;
