#pragma once
// Runs the built setupdat as a user would: a process with arguments, its output and exit status.

#include "project/Globals.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace velmo {

struct TToolResult {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

TToolResult RunSetupdat(const std::vector<std::string>& args);
// setupdat started and not waited for, its output thrown away; WaitForExit ends it.
int StartSetupdat(const std::vector<std::string>& args);
// The exit status, or 128 + the signal that ended the process.
int WaitForExit(int pid);
// Any program, found on the PATH.
TToolResult RunProgram(const std::vector<std::string>& command);

// A fresh folder under the system's temporary folder, removed with the object.
class TTempFolder {
public:
    TTempFolder();
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;
    const std::filesystem::path& Path() const { return path; }
    std::string operator/(const std::string& name) const { return (path / name).string(); }

private:
    std::filesystem::path path;
};

std::string ReadFile(const std::string& path);
std::vector<std::uint8_t> ReadBytes(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

// The bytes of `project` as the designer saves them.
std::vector<std::uint8_t> ProjectBytes(const TProjectSettings& project);

// The examples folder of the source tree: the demo disc's JSON source and its files.
std::filesystem::path ExamplesDir();

} // namespace velmo
