// Printing the summary of the project.
#include "designer/fSoftwareInstallerDesigner.h"

void TfrmSoftwareInstallerDesigner::acPrintExecute()
{
    // The printed summary is added with its own unit.
}
