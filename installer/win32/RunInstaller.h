#pragma once
// The installer's window as a program shows it: Setup.exe from a disc, and the download program
// from the disc it unpacked. Returns when the window has closed.

#include <windows.h>

void RunInstaller(HINSTANCE instance);

// What both programs do before any window: COM for the pictures, the common controls of the
// manifest.
void StartWindowsProgram();
