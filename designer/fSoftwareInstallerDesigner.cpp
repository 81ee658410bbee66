#include "designer/fSoftwareInstallerDesigner.h"

TfrmSoftwareInstallerDesigner::TfrmSoftwareInstallerDesigner(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSoftwareInstallerDesigner"));
    setWindowTitle(QStringLiteral("Velmo Software Installer Designer"));
    setFixedSize(658, 337);
}

TfrmSoftwareInstallerDesigner::~TfrmSoftwareInstallerDesigner() = default;
