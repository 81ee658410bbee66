// POSIX counterpart of the Windows calls. Minimal until the full implementation lands.
#include "platform/Platform.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace platform {
namespace {

class PosixPlatform final : public IPlatform {
public:
    std::string ModuleFileName() override
    {
        char buffer[PATH_MAX];
        ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
    }
    std::string ProgramDrive() override
    {
        std::string path = ModuleFileName();
        auto slash = path.rfind('/');
        return slash == std::string::npos ? std::string() : path.substr(0, slash);
    }
    std::string SetupDataFilePath() override { return ModuleFileName() + ".DAT"; }
    bool FileExists(const std::string& path) override
    {
        struct stat st{};
        return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    }
    std::uint16_t UserDefaultLangID() override { return 0x0409; }
    OsVersion Version() override { return {true, 2, 10, 0}; }
    bool StartProcess(const std::string&) override { return false; }
    bool OpenWithShell(const std::string&) override { return false; }
    RegistryResult OpenKey(RegistryRoot, const std::string&, bool) override { return RegistryResult::NotFound; }
    RegistryResult ReadDword(RegistryRoot, const std::string&, const std::string&, std::uint32_t&) override
    {
        return RegistryResult::NotFound;
    }
    RegistryResult WriteDword(RegistryRoot, const std::string&, const std::string&, std::uint32_t) override
    {
        return RegistryResult::NotFound;
    }
    RegistryResult WriteString(RegistryRoot, const std::string&, const std::string&, const std::string&) override
    {
        return RegistryResult::NotFound;
    }
    RegistryResult ValueExists(RegistryRoot, const std::string&, const std::string&) override
    {
        return RegistryResult::NotFound;
    }
    RegistryResult DeleteValue(RegistryRoot, const std::string&, const std::string&) override
    {
        return RegistryResult::NotFound;
    }
};

} // namespace

IPlatform& NativePlatform()
{
    static PosixPlatform instance;
    return instance;
}

} // namespace platform
