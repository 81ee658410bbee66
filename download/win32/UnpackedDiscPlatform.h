#pragma once
// The Windows calls as the menu of an unpacked disc sees them: the disc's root is the folder the
// download program unpacked into, and the Run entry starts the download program on that folder.

#include "platform/win32/Win32Platform.h"

namespace velmo {

class TUnpackedDiscPlatform : public platform::win32::TWin32Platform {
public:
    explicit TUnpackedDiscPlatform(std::string root) : root(std::move(root)) {}
    std::string ProgramDrive() override { return root; }
    std::string SetupDataFilePath() override;
    std::string RestartCommandLine() override;

private:
    std::string root;
};

// The option that names the unpacked folder on the command line the Run entry holds.
inline constexpr const char* UnpackedOption = "--unpacked";

} // namespace velmo
