/*
 * Declares the platform implementation in which the program's own folder acts as the disc drive.
 * The path methods build on ModuleFileName, so a path given to the constructor moves the whole
 * disc with it.
 */
#pragma once
// The POSIX counterpart of the Windows calls.

#include "platform/Platform.h"

namespace velmo {

namespace platform::posix {

class TPosixPlatform final : public IPlatform {
public:
    // `moduleFileName` stands in for the running program's path (tests place a program on a
    // disc of their own); empty means the real one.
    explicit TPosixPlatform(std::string moduleFileName = std::string());

    std::string ModuleFileName() override;
    std::string ProgramDrive() override;
    std::string SetupDataFilePath() override;
    bool FileExists(const std::string& path) override;
    std::string DisplayPath(const std::string& text) override;
    std::uint16_t UserDefaultLangID() override;
    OsVersion Version() override;
    // `program` decides what is started; the first word of `commandLine` is replaced by it, and
    // the remaining words become the arguments.
    bool StartProcess(const std::string& program, const std::string& commandLine) override;
    bool OpenWithShell(const std::string& target) override;

    // The registry methods accept `root` for the interface's sake but do not use it. A key has to
    // be opened with `create` before values can be written to a key file that does not exist yet.
    RegistryResult OpenKey(RegistryRoot root, const std::string& key, bool create) override;
    RegistryResult ReadString(RegistryRoot root, const std::string& key, const std::string& name,
                              std::string& value) override;
    RegistryResult ReadDword(RegistryRoot root, const std::string& key, const std::string& name,
                             std::uint32_t& value) override;
    RegistryResult WriteDword(RegistryRoot root, const std::string& key, const std::string& name,
                              std::uint32_t value) override;
    RegistryResult WriteString(RegistryRoot root, const std::string& key, const std::string& name,
                               const std::string& value) override;
    RegistryResult ValueExists(RegistryRoot root, const std::string& key, const std::string& name) override;
    RegistryResult DeleteValue(RegistryRoot root, const std::string& key, const std::string& name) override;

private:
    // Set once by the constructor; while empty, the system is asked on each call.
    std::string moduleFileName;
};

} // namespace platform::posix

} // namespace velmo
