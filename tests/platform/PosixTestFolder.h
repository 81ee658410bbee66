/*
 * Gives a test its own disc, configuration folder and installed platform for as long as one object
 * lives. The constructor makes the folders, redirects XDG_CONFIG_HOME and installs the platform;
 * the destructor takes the platform out first, then restores the variable and deletes the folders
 * last. The environment and the installed platform belong to the whole process, so two of these
 * objects must not overlap: the first to go would leave the other without a platform.
 */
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
    // The members are built in the order of their declaration, and the later ones use Root and
    // Disc, so that order must stay. Only the path of "Setup" is set; no such file is written.
    TPosixTestFolder()
        : Root(MakeRoot()), Disc(Root / "My Disc"), Config(Root / "config"), Platform((Disc / "Setup").string())
    {
        std::filesystem::create_directories(Disc);
        std::filesystem::create_directories(Config);
        // The old value is copied before it is overwritten. The optional keeps "not set" apart
        // from "set but empty", so the destructor can restore either.
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            oldConfigHome = old;
        setenv("XDG_CONFIG_HOME", Config.c_str(), 1);
        platform::SetPlatform(&Platform);
    }
    ~TPosixTestFolder()
    {
        // Platform is destroyed after this body, so the global pointer to it is cleared first.
        platform::SetPlatform(nullptr);
        if (oldConfigHome)
            setenv("XDG_CONFIG_HOME", oldConfigHome->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        // The form with an error code does not throw on a failed removal; an exception leaving a
        // destructor would end the test program.
        std::error_code ignored;
        std::filesystem::remove_all(Root, ignored);
    }
    // A copy would delete the same folder a second time and uninstall a platform that is still in
    // use.
    TPosixTestFolder(const TPosixTestFolder&) = delete;
    TPosixTestFolder& operator=(const TPosixTestFolder&) = delete;

    static void WriteFile(const std::filesystem::path& path, const std::string& content)
    {
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the content is on
        // file when the function returns. An earlier content is replaced.
        std::ofstream(path, std::ios::binary) << content;
    }
    // A file that cannot be opened reads as an empty string, which callers use for "not there
    // yet".
    static std::string ReadFile(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    const std::filesystem::path Root;
    const std::filesystem::path Disc;   // holds the program: the drive of disc paths
    const std::filesystem::path Config; // XDG_CONFIG_HOME
    platform::posix::TPosixPlatform Platform;

private:
    static std::filesystem::path MakeRoot()
    {
        // mkdtemp replaces the six X in place with a free name and creates the folder, so it needs
        // a writable string, which then holds the real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "velmo-platform-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        return pattern;
    }
    std::optional<std::string> oldConfigHome;
};

} // namespace velmo

#endif
