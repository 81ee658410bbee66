#include "download/win32/UnpackedDiscPlatform.h"

#include "platform/Folders.h"

namespace velmo {

std::string TUnpackedDiscPlatform::SetupDataFilePath()
{
    return platform::folders::Join(root, "Setup.dat");
}

std::string TUnpackedDiscPlatform::RestartCommandLine()
{
    // After a restart the program takes the folder back, checked, rather than unpacking anew: a
    // driver setup that asked for the restart may go on from it.
    return "\"" + ModuleFileName() + "\" " + UnpackedOption + " \"" + root + "\"";
}

} // namespace velmo
