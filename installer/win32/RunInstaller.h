#pragma once
// The installer's window as a program shows it: Setup.exe from a disc, and the download program
// from the disc it unpacked. Returns when the window has closed.

#include "platform/Platform.h"

#include <windows.h>

namespace velmo {

// `system` is the machine the menu runs on, as the program sees it.
void RunInstaller(HINSTANCE instance, platform::IPlatform& system);

// What both programs do before any window: COM for the pictures, the common controls of the
// manifest.
void StartWindowsProgram();

} // namespace velmo
