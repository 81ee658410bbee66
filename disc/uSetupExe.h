#pragma once
// Where the Windows installer that publishing lays on a disc is found.

#include <string>

// Setup.exe for a program at `programPath`: $VELMO_SETUP_EXE when set; else, on Windows, the one
// in the program's folder, elsewhere the copy installed with the programs
// (<prefix>/share/velmo-software-installer/Setup.exe beside <prefix>/bin); else the one this build
// made, when it exists. Empty when there is none.
std::string FindSetupExe(const std::string& programPath);

// What to tell a user for whom FindSetupExe found nothing.
std::string SetupExeMissingText();
