/*
 * Implements the platform interface for POSIX systems. The folder of the running program plays the
 * disc drive: ModuleFileName finds the program, ProgramDrive cuts its folder out, and the file,
 * display and process methods pass that folder to ResolveDiscPath. Registry calls go on to the
 * free functions of the same names, without the root. NativePlatform hands out the one shared
 * instance.
 */
#include "platform/posix/PosixPlatform.h"

#include "platform/CommandLine.h"
#include "platform/PathText.h"
#include "platform/posix/PosixLocale.h"
#include "platform/posix/PosixPaths.h"
#include "platform/posix/PosixRegistry.h"
#include "platform/posix/PosixSpawn.h"

#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <vector>

namespace velmo {

namespace platform {

namespace posix {
namespace {

// The search resumes behind the inserted text, so a replacement that contains `what` is not
// replaced again. `what` must not be empty, or the loop would not end.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with)
{
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

} // namespace

// In the initializer the parameter hides the member of the same name, so it is the argument that
// is moved.
TPosixPlatform::TPosixPlatform(std::string moduleFileName) : moduleFileName(std::move(moduleFileName))
{}

std::string TPosixPlatform::ModuleFileName()
{
    if (!moduleFileName.empty())
        return moduleFileName;
    std::vector<char> buffer(4096);
    while (true) {
        ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return std::string();
        // readlink cuts a long path without an error, so a completely filled buffer may hold only
        // part of it. Just a shorter result is taken as whole; otherwise the buffer doubles, from
        // 4096 to 8192 and on.
        if (static_cast<std::size_t>(n) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(n));
        buffer.resize(buffer.size() * 2);
    }
}

// "/opt/app/run" gives "/opt/app". Empty when the program's path is unknown or has no slash, which
// callers treat as having no drive.
std::string TPosixPlatform::ProgramDrive()
{
    std::string path = ModuleFileName();
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string TPosixPlatform::SetupDataFilePath()
{
    std::string path = WithDatExtension(ModuleFileName());
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return path;
    std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    std::string actual = FindNameIgnoringCase(folder, path.substr(slash + 1));
    // Without a match the path is returned as built, so the caller still has a name to report or
    // try.
    return actual.empty() ? path : path.substr(0, slash + 1) + actual;
}

// Links are followed, so a link to a regular file counts, while a folder does not.
bool TPosixPlatform::FileExists(const std::string& path)
{
    struct stat st {};
    std::string resolved = ResolveDiscPath(ProgramDrive(), path);
    return stat(resolved.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string TPosixPlatform::DisplayPath(const std::string& text)
{
    const std::string drive = ProgramDrive();
    const std::string discPrefix = drive + "\\";
    // Without a drive the prefix would be a lone backslash and match in unrelated text.
    if (drive.empty())
        return text;
    std::string result;
    // Everything before this position is already in the result.
    std::size_t at = 0;
    for (std::size_t found = text.find(discPrefix); found != std::string::npos; found = text.find(discPrefix, at)) {
        // A disc path runs to the closing quote when it is quoted, else to the next blank.
        const bool quoted = found > 0 && text[found - 1] == '"';
        // The search for a blank starts behind the prefix because the drive's own folder may hold
        // blanks: in "/my disc\a.txt now" the path ends after "a.txt".
        std::size_t end = quoted ? text.find('"', found) : text.find_first_of(" \t", found + discPrefix.size());
        if (end == std::string::npos)
            end = text.size();
        result += text.substr(at, found - at);
        result += ResolveDiscPath(drive, text.substr(found, end - found));
        // The closing quote or blank is not consumed; it is copied with the text that follows.
        at = end;
    }
    return result + text.substr(at);
}

std::uint16_t TPosixPlatform::UserDefaultLangID()
{
    return LangIdFromEnvironment();
}

OsVersion TPosixPlatform::Version()
{
    // Windows 10 on this machine's processor: a project of the seven columns of old takes its
    // "Windows XP" column, one with the newer columns the nearest of them.
    utsname machine{};
    // Stays Unknown when uname fails or reports another machine.
    TProcessor processor = TProcessor::Unknown;
    if (::uname(&machine) == 0) {
        // The last test below accepts i386 to i686: four characters, 'i' first and "86" from index
        // 2.
        const std::string name = machine.machine;
        if (name == "x86_64" || name == "amd64")
            processor = TProcessor::X64;
        else if (name == "aarch64" || name == "arm64")
            processor = TProcessor::Arm64;
        else if (name.size() == 4 && name[0] == 'i' && name.compare(2, 2, "86") == 0)
            processor = TProcessor::X86;
    }
    return {true, 2, 10, 0, 19045, processor};
}

bool TPosixPlatform::StartProcess(const std::string& program, const std::string& commandLine)
{
    // The drive is one word on Windows ("D:"); a program folder may hold blanks, so it is kept
    // out of the splitting and put back afterwards.
    const std::string drive = ProgramDrive();
    const std::string discPrefix = drive + "\\";
    const std::string placeholder = "\x01\\";
    std::string line = commandLine;
    // With an empty drive the prefix is a lone backslash, and each one in the line would be
    // replaced.
    if (!drive.empty())
        ReplaceAll(line, discPrefix, placeholder);

    std::vector<std::string> arguments = SplitCommandLine(line);
    // An empty line has no first word to overwrite below.
    if (arguments.empty())
        return false;
    // The program is the one named, whatever the line's first word (it may hold blanks).
    arguments.front() = ResolveDiscPath(drive, program);
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        std::string& argument = arguments[i];
        // Has to be tested before the placeholder is replaced. An argument with the drive further
        // inside, such as an option with a path behind it, only gets the drive's text back.
        const bool discPath = argument.compare(0, placeholder.size(), placeholder) == 0;
        ReplaceAll(argument, placeholder, discPrefix);
        // Every argument that is a path on the disc names a file of this system.
        if (discPath)
            argument = ResolveDiscPath(drive, argument);
    }
    return SpawnDetached(arguments);
}

bool TPosixPlatform::OpenWithShell(const std::string& target)
{
    // xdg-open opens the target with the application the user's desktop has set for it.
    return SpawnDetached({"xdg-open", target});
}

RegistryResult TPosixPlatform::OpenKey(RegistryRoot, const std::string& key, bool create)
{
    // The root is ignored, so equal keys under different roots share one store. The qualifier is
    // needed because the member of this name hides the free function.
    return posix::OpenKey(key, create);
}

// `value` is changed only when the result is Ok.
RegistryResult TPosixPlatform::ReadString(RegistryRoot, const std::string& key, const std::string& name,
                                          std::string& value)
{
    return posix::ReadString(key, name, value);
}

RegistryResult TPosixPlatform::ReadDword(RegistryRoot, const std::string& key, const std::string& name,
                                         std::uint32_t& value)
{
    return posix::ReadDword(key, name, value);
}

RegistryResult TPosixPlatform::WriteDword(RegistryRoot, const std::string& key, const std::string& name,
                                          std::uint32_t value)
{
    return posix::WriteDword(key, name, value);
}

RegistryResult TPosixPlatform::WriteString(RegistryRoot, const std::string& key, const std::string& name,
                                           const std::string& value)
{
    return posix::WriteString(key, name, value);
}

RegistryResult TPosixPlatform::ValueExists(RegistryRoot, const std::string& key, const std::string& name)
{
    return posix::ValueExists(key, name);
}

RegistryResult TPosixPlatform::DeleteValue(RegistryRoot, const std::string& key, const std::string& name)
{
    return posix::DeleteValue(key, name);
}

} // namespace posix

IPlatform& NativePlatform()
{
    // Built on the first call, which C++ makes thread-safe, and with no path given, so it works on
    // the real program.
    static posix::TPosixPlatform instance;
    return instance;
}

} // namespace platform

} // namespace velmo
