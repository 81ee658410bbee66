#pragma once
// Where the Windows programs that publishing lays on a disc or into a download are found.

#include <string>

namespace velmo {

// Setup.exe for a program at `programPath`: $VELMO_SETUP_EXE when set; else, on Windows, the one
// in the program's folder, elsewhere the copy installed with the programs
// (<prefix>/share/velmo-software-installer/Setup.exe beside <prefix>/bin); else the one this build
// made, when it exists. Empty when there is none.
std::string FindSetupExe(const std::string& programPath);
// The download program's unpacking program, SetupDownload.exe, found in the same places
// ($VELMO_SETUP_DOWNLOAD_EXE first).
std::string FindDownloadUnpacker(const std::string& programPath);

// What to tell a user for whom FindSetupExe or FindDownloadUnpacker found nothing.
std::string SetupExeMissingText();
std::string DownloadUnpackerMissingText();

} // namespace velmo
