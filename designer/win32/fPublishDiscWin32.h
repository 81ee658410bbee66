#pragma once
// The Publish Disc dialog of SetupDesigner.exe: the disc folder, the image and its label, the
// certificate, the check's findings before anything is written, and the publishing itself on a
// worker thread with its progress and Cancel. What it decides comes from the core's publish form.

#include "project/uGlobals.h"

#include <windows.h>

#include <string>

// Shows the dialog over `owner` for the project settings as they stand; `setupExe` is the Windows
// installer laid on the disc, `folder` the disc folder proposed (UTF-8).
void PublishDiscWin32(HWND owner, const TProjectSettings& project, const std::string& setupExe,
                      const std::string& folder);
