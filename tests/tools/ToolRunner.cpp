/*
 * Runs programs for the tests and gives them scratch folders and file helpers. RunProgram builds a
 * shell line, sends both output streams into files of a TTempFolder and reads them back once the
 * program has ended; RunSetupdat puts the tool's path in front of the arguments and goes the same
 * way. StartSetupdat forks instead and returns at once, so its caller must hand the pid to
 * WaitForExit to collect the status.
 */
#include "ToolRunner.h"

#include "project/Globals.h"
#include "project/ProjectFile.h"
#include "project/Streams.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace velmo {

namespace fs = std::filesystem;

namespace {

// Makes one shell word of an argument. Within single quotes only the quote itself is special, so
// it closes the quoting, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& arg)
{
    std::string out = "'";
    for (char c : arg)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

TToolResult RunProgram(const std::vector<std::string>& command)
{
    TTempFolder streams;
    std::string line;
    for (const auto& arg : command)
        line += (line.empty() ? "" : " ") + Quote(arg);
    line += " >" + Quote(streams / "out") + " 2>" + Quote(streams / "err") + " </dev/null";
    int status = std::system(line.c_str());
    TToolResult result;
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.Out = ReadFile(streams / "out");
    result.Err = ReadFile(streams / "err");
    return result;
}

TToolResult RunSetupdat(const std::vector<std::string>& args)
{
    std::vector<std::string> command{SETUPDAT_PATH};
    command.insert(command.end(), args.begin(), args.end());
    return RunProgram(command);
}

int StartSetupdat(const std::vector<std::string>& args)
{
    std::vector<std::string> command{SETUPDAT_PATH};
    command.insert(command.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& arg : command)
        argv.push_back(arg.data());
    // execv finds the end of the arguments by this null. The pointers refer to the strings in
    // `command`, which must stay unchanged until then.
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("cannot start setupdat");
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execv(SETUPDAT_PATH, argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied
        // from the parent, which exit would run and flush a second time.
        _exit(127);
    }
    return child;
}

int WaitForExit(int pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TTempFolder::TTempFolder()
{
    std::random_device random;
    path = fs::temp_directory_path() / ("setupdat-test-" + std::to_string(random()));
    fs::create_directories(path);
}

TTempFolder::~TTempFolder()
{
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    std::string text = ReadFile(path);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

fs::path ExamplesDir()
{
    return EXAMPLES_DIR;
}

std::vector<std::uint8_t> ProjectBytes(const TProjectSettings& project)
{
    TMemoryStream stream;
    WriteProject(project, stream);
    return stream.Bytes();
}

} // namespace velmo
