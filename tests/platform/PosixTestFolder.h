#pragma once
// A temporary disc and configuration folder for the POSIX platform tests, with the real POSIX
// platform installed on a program "Setup" in the disc folder. Removed with everything in it.
#ifndef _WIN32

#include "platform/posix/PosixPlatform.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace velmo {

class TPosixTestFolder {
public:
    TPosixTestFolder()
        : root(MakeRoot()), disc(root / "My Disc"), config(root / "config"), platform((disc / "Setup").string())
    {
        std::filesystem::create_directories(disc);
        std::filesystem::create_directories(config);
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            oldConfigHome = old;
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        platform::SetPlatform(&platform);
    }
    ~TPosixTestFolder()
    {
        platform::SetPlatform(nullptr);
        if (oldConfigHome)
            setenv("XDG_CONFIG_HOME", oldConfigHome->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    TPosixTestFolder(const TPosixTestFolder&) = delete;
    TPosixTestFolder& operator=(const TPosixTestFolder&) = delete;

    static void WriteFile(const std::filesystem::path& path, const std::string& content)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    static std::string ReadFile(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    const std::filesystem::path root;
    const std::filesystem::path disc;   // holds the program: the drive of disc paths
    const std::filesystem::path config; // XDG_CONFIG_HOME
    platform::posix::TPosixPlatform platform;

private:
    static std::filesystem::path MakeRoot()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmo-platform-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        return pattern;
    }
    std::optional<std::string> oldConfigHome;
};

} // namespace velmo

#endif
