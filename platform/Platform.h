#pragma once
// Everything the program asks of Windows, behind one interface. The Win32 implementation makes the
// real calls; the POSIX one is its faithful counterpart on Linux; tests put a recording fake in place.
// Paths, command lines and registry texts are UTF-8 both ways: the Win32 implementation calls the
// wide functions, so a path outside the machine's ANSI code page works too.

#include <cstdint>
#include <string>

namespace velmo {

namespace platform {

// The processor family the system itself runs on (not the one a program is emulated for).
enum class TProcessor { Unknown, X86, X64, Arm64 };

// What the program asks of the running Windows version: the part of OSVERSIONINFO it looks at, and
// the system's own processor.
struct OsVersion {
    bool Ok = false;              // false when the version could not be asked
    std::uint32_t PlatformId = 0; // 0 Win32s, 1 Windows 9x, 2 NT
    std::uint32_t Major = 0;
    std::uint32_t Minor = 0;
    std::uint32_t Build = 0; // 0 where unknown
    TProcessor Processor = TProcessor::Unknown;
};

enum class RegistryRoot { LocalMachine, CurrentUser };

enum class RegistryResult {
    Ok,
    NotFound,     // key or value missing
    AccessDenied, // the user may not open the key with the rights asked for
    WrongType,    // the value exists with another type
    Failed,       // any other failure
};

class IPlatform {
public:
    virtual ~IPlatform() = default;

    // Full path of the running program, as Windows reports it (the module file name).
    virtual std::string ModuleFileName() = 0;
    // The root of every path on the disc: the drive of the program's path on Windows ("D:"), the
    // folder that holds the program on POSIX. Disc paths ("\\setup\\x.exe") are appended to it.
    virtual std::string ProgramDrive() = 0;
    // The setup data file read in installer mode: the program's path with its extension made "DAT".
    virtual std::string SetupDataFilePath() = 0;
    // Whether a file exists at a path; on POSIX a disc path with backslashes resolves as ProgramDrive says.
    virtual bool FileExists(const std::string& path) = 0;
    // A path, or a command line naming paths, as this system writes it, for messages: unchanged on
    // Windows; on POSIX each disc path below ProgramDrive becomes the file it names, with slashes.
    virtual std::string DisplayPath(const std::string& text) = 0;
    // The command line that starts this program again as it is now, for the Run entry: the
    // program's own path, quoted.
    virtual std::string RestartCommandLine();
    // GetUserDefaultLangID.
    virtual std::uint16_t UserDefaultLangID() = 0;
    // GetVersionExA.
    virtual OsVersion Version() = 0;
    // CreateProcessW of `program` (a full path, given as the application name, so that no other
    // file is taken for it) with the whole command line (program first, as Windows passes it);
    // true when the process was created. Not waited for.
    virtual bool StartProcess(const std::string& program, const std::string& commandLine) = 0;
    // ShellExecuteW of a document or address; true when the result was above 32.
    virtual bool OpenWithShell(const std::string& target) = 0;

    // Registry. `key` is a path below the root with backslashes ("Software\\Velmo\\SoftwareInstaller").
    // OpenKey checks that the key can be opened with full access, creating it when `create` is set.
    virtual RegistryResult OpenKey(RegistryRoot root, const std::string& key, bool create) = 0;
    // Reads a REG_DWORD value; WrongType when the value has another type.
    virtual RegistryResult ReadDword(RegistryRoot root, const std::string& key, const std::string& name,
                                     std::uint32_t& value) = 0;
    virtual RegistryResult WriteDword(RegistryRoot root, const std::string& key, const std::string& name,
                                      std::uint32_t value) = 0;
    // Reads a REG_SZ value; WrongType when the value has another type.
    virtual RegistryResult ReadString(RegistryRoot root, const std::string& key, const std::string& name,
                                      std::string& value) = 0;
    virtual RegistryResult WriteString(RegistryRoot root, const std::string& key, const std::string& name,
                                       const std::string& value) = 0;
    virtual RegistryResult ValueExists(RegistryRoot root, const std::string& key, const std::string& name) = 0;
    virtual RegistryResult DeleteValue(RegistryRoot root, const std::string& key, const std::string& name) = 0;
};

// The implementation in use: the real one of the build's system unless a test replaced it.
IPlatform& Platform();
// Replaces the implementation (nullptr restores the real one). The caller keeps ownership.
void SetPlatform(IPlatform* replacement);

} // namespace platform

} // namespace velmo
