#pragma once
// The Publish Disc dialog of SetupDesigner.exe: the disc folder, the image and its label, the
// certificate, the check's findings before anything is written, and the publishing itself on a
// worker thread with its progress and Cancel. What it decides comes from the core's publish form.

#include "designer/core/PublishForm.h"
#include "project/Globals.h"

#include <windows.h>

#include <string>

namespace velmo {

// Shows the dialog over `owner` for the project settings as they stand; `programs` are laid down
// with the disc, `folder` is the disc folder proposed (UTF-8), `system` keeps the user's sign command.
void PublishDiscWin32(HWND owner, const TProjectSettings& project, const TPublishPrograms& programs,
                      const std::string& folder, platform::IPlatform& system);

} // namespace velmo
