/*
 * Keeps registry-style values in files under the user's configuration folder. Locate sorts a key
 * into one of two stores: a text file with one typed value a line, or the autostart folder, where
 * a value is a desktop entry holding a command line. Changes to a key file read it whole, alter
 * the list of values and replace the file. OpenKey with `create` has to come first for a new key
 * file, because the writers report NotFound when it is missing.
 */
#include "platform/posix/PosixRegistry.h"

#include "platform/AsciiText.h"
#include "platform/SafeFile.h"

#include "platform/CommandLine.h"
#include "platform/Folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace velmo {

namespace platform::posix {
namespace {

namespace folders = platform::folders;

// Both constants are lower case because Locate compares them with the lowered key.
const std::string VelmoKeyPrefix = "software\\velmo\\";
const std::string RunKey = "software\\microsoft\\windows\\currentversion\\run";

// None stands for a key that has no place here, or for a missing configuration folder.
enum class TKeyKind { None, KeyFile, Autostart };

struct TLocation {
    TKeyKind Kind = TKeyKind::None;
    std::string Path; // the key file, or the autostart folder
};

// The name becomes part of a file path. A slash would lead to another folder, the leading dot
// rules out "." and ".." as well as hidden files, and a zero byte would cut the path short in
// system calls.
bool SafeFileName(const std::string& name)
{
    return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// Surrounding backslashes and letter case do not matter for finding the store:
// "\Software\Velmo\Main\" leads to "Velmo/Main.conf" below the configuration folder.
TLocation Locate(const std::string& key)
{
    std::string home = ConfigHome();
    std::string k = key;
    while (!k.empty() && k.front() == '\\')
        k.erase(0, 1);
    while (!k.empty() && k.back() == '\\')
        k.pop_back();
    std::string lower = LowerCaseAZ(k);
    if (home.empty())
        return {};
    if (lower == RunKey)
        return {TKeyKind::Autostart, home + "/autostart"};
    if (lower.compare(0, VelmoKeyPrefix.size(), VelmoKeyPrefix) == 0) {
        std::string name = k.substr(VelmoKeyPrefix.size());
        // A further backslash would mean a nested key, and key files exist for one level only.
        if (SafeFileName(name) && name.find('\\') == std::string::npos)
            return {TKeyKind::KeyFile, home + "/Velmo/" + name + ".conf"};
    }
    return {};
}

RegistryResult FromErrno(int error)
{
    switch (error) {
    case 0: return RegistryResult::Ok;
    case ENOENT:
    // ENOTDIR means that a file stands where the path needs a folder, so the target cannot exist
    // either.
    case ENOTDIR: return RegistryResult::NotFound;
    case EACCES:
    case EPERM:
    case EROFS: return RegistryResult::AccessDenied;
    default: return RegistryResult::Failed;
    }
}

// Expects a path with a slash. Without one the text comes back unchanged, and the callers that
// climb with it would not end; ConfigHome keeps to this by returning absolute paths only.
std::string FolderOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

// May files be made and replaced in `folder`, or in the folder that would hold it?
RegistryResult CheckWritableFolder(std::string folder)
{
    // Climbs to the nearest folder that exists, since the missing ones below it can be made there
    // on writing.
    while (!folders::IsFolder(folder)) {
        struct stat st {};
        // lstat also notices a link whose target is missing, which would block making the folder
        // just as a file does.
        if (lstat(folder.c_str(), &st) == 0 || folder == "/" || folder.empty())
            return RegistryResult::Failed; // a file stands where the folder belongs
        folder = FolderOf(folder);
    }
    // Adding or replacing an entry takes both write and search permission on the folder.
    return access(folder.c_str(), W_OK | X_OK) == 0 ? RegistryResult::Ok : FromErrno(errno);
}

// Makes the parents first by recursion, which ends at the first folder that exists, at the latest
// "/".
RegistryResult MakeFolders(const std::string& folder)
{
    if (folder.empty() || folders::IsFolder(folder))
        return RegistryResult::Ok;
    RegistryResult parent = MakeFolders(FolderOf(folder));
    if (parent != RegistryResult::Ok)
        return parent;
    // Only the owner gets access. EEXIST covers a folder that another process made between the
    // check and this call.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return FromErrno(errno);
    return RegistryResult::Ok;
}

// `content` stays untouched when opening fails but may hold a part when a later read fails, so use
// it only on Ok.
RegistryResult ReadWholeFile(const std::string& path, std::string& content)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return FromErrno(errno);
    content.clear();
    char buffer[4096];
    while (true) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // close may overwrite errno, so it is saved first.
            int error = errno;
            close(fd);
            return FromErrno(error);
        }
        if (n == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return RegistryResult::Ok;
}

// Replaces the file as a whole: readers see the old content or the new one, never a part.
RegistryResult WriteFileAtomically(const std::string& path, const std::string& content)
{
    const TReplaceResult result = ReplaceFile(path, content.data(), content.size());
    if (result.Ok())
        return RegistryResult::Ok;
    // A failed replacement is reported as AccessDenied when the folder is not writable; other
    // causes become Failed.
    return access(std::filesystem::path(path).parent_path().c_str(), W_OK) != 0 ? RegistryResult::AccessDenied
                                                                                : RegistryResult::Failed;
}

// --- The typed key file

struct TValue {
    // Keeps the spelling in the file, while lookups ignore letter case.
    std::string Name;
    std::string Data; // "dword:0000000a" or "sz:text", as stored
};

// The leading '#' makes ParseKeyFile skip this line; FormatKeyFile puts it back on each write.
const char* const KeyFileHeader = "# Velmo settings: one value a line, name=dword:<8 hex digits> or name=sz:<text>\n";

// Comments, empty lines and lines without a name are not kept in the result, so the next write
// drops them from the file.
std::vector<TValue> ParseKeyFile(const std::string& content)
{
    std::vector<TValue> values;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        // The last line may lack its line break.
        if (end == std::string::npos)
            end = content.size();
        std::string line = content.substr(start, end - start);
        start = end + 1;
        if (line.empty() || line[0] == '#')
            continue;
        // The first '=' divides the line, so data may contain more of them: "Path=sz:a=b" gives
        // "Path" and "sz:a=b".
        std::size_t equals = line.find('=');
        if (equals == std::string::npos || equals == 0)
            continue;
        values.push_back({line.substr(0, equals), line.substr(equals + 1)});
    }
    return values;
}

// Relies on names and data without line breaks, which ValidValueName and FormatString ensure. An
// empty list gives the header alone.
std::string FormatKeyFile(const std::vector<TValue>& values)
{
    std::string content = KeyFileHeader;
    for (const TValue& value : values)
        content += value.Name + "=" + value.Data + "\n";
    return content;
}

// The first match wins if a file holds a name twice. The iterator points into `values` and is void
// once an element is added or erased.
std::vector<TValue>::iterator FindValue(std::vector<TValue>& values, const std::string& name)
{
    std::string lower = LowerCaseAZ(name);
    return std::find_if(values.begin(), values.end(), [&](const TValue& v) { return LowerCaseAZ(v.Name) == lower; });
}

bool ParseDword(const std::string& data, std::uint32_t& value)
{
    const std::string prefix = "dword:";
    if (data.compare(0, prefix.size(), prefix) != 0)
        return false;
    std::string digits = data.substr(prefix.size());
    // strtoul alone would also take signs, blanks and "0x". At most eight digits fit 32 bits, so
    // the conversion below cannot overflow.
    if (digits.empty() || digits.size() > 8 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    value = static_cast<std::uint32_t>(std::strtoul(digits.c_str(), nullptr, 16));
    return true;
}

std::string FormatDword(std::uint32_t value)
{
    char text[16];
    // 255 becomes "dword:000000ff", 14 characters plus the terminator, which fits the buffer.
    std::snprintf(text, sizeof text, "dword:%08x", static_cast<unsigned>(value));
    return text;
}

// Keeps the text on one line of the file. Doubling the backslash lets ReadString tell a real line
// break from a backslash followed by 'n'.
std::string FormatString(const std::string& value)
{
    std::string data = "sz:";
    for (char c : value) {
        if (c == '\\')
            data += "\\\\";
        else if (c == '\n')
            data += "\\n";
        else if (c == '\r')
            data += "\\r";
        else
            data += c;
    }
    return data;
}

// A leading '#' would turn the line into a comment, '=' would move the split, and a line break
// would end the line early.
bool ValidValueName(const std::string& name)
{
    return !name.empty() && name[0] != '#' && name.find_first_of("=\n\r") == std::string::npos;
}

// `values` is replaced only on Ok.
RegistryResult LoadKeyFile(const std::string& path, std::vector<TValue>& values)
{
    std::string content;
    RegistryResult result = ReadWholeFile(path, content);
    if (result == RegistryResult::Ok)
        values = ParseKeyFile(content);
    return result;
}

// Replaces the data of an existing name or appends a new one, then writes the whole file. A
// missing file is passed on as NotFound and not created.
RegistryResult SetKeyFileValue(const std::string& path, const std::string& name, const std::string& data)
{
    if (!ValidValueName(name))
        return RegistryResult::Failed;
    std::vector<TValue> values;
    RegistryResult result = LoadKeyFile(path, values);
    if (result != RegistryResult::Ok)
        return result;
    auto it = FindValue(values, name);
    if (it != values.end())
        it->Data = data;
    else
        values.push_back({name, data});
    return WriteFileAtomically(path, FormatKeyFile(values));
}

// --- The autostart folder

std::string DesktopFile(const TLocation& location, const std::string& name)
{
    // The name must have passed SafeFileName, as it goes into the path unchanged.
    return location.Path + "/" + name + ".desktop";
}

// Quotes one argument for the Exec key of a desktop entry.
std::string DesktopArgument(const std::string& argument)
{
    const std::string reserved = " \t\n\"'\\><~|&;$*?#()`";
    std::string escaped;
    // '%' starts a field code in Exec, so a literal one is doubled, quoted or not.
    for (char c : argument)
        escaped += c == '%' ? std::string("%%") : std::string(1, c);
    // An empty argument needs its quotes, or it would vanish from the line.
    if (!argument.empty() && argument.find_first_of(reserved) == std::string::npos)
        return escaped;
    std::string quoted = "\"";
    for (char c : escaped) {
        // These four keep a special meaning inside double quotes and need a backslash.
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace

// Relative settings are ignored. An empty result makes Locate answer None for every key.
std::string ConfigHome()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/')
        return config;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.config";
    return std::string();
}

// Two layers of escaping add up: a backslash in an argument becomes two through the quoting and
// four in the finished line.
std::string DesktopExecLine(const std::string& commandLine)
{
    std::string exec;
    for (const std::string& argument : SplitCommandLine(commandLine)) {
        if (!exec.empty())
            exec += ' ';
        exec += DesktopArgument(argument);
    }
    // Desktop entry strings escape their own backslashes and line breaks on top of the quoting.
    std::string line;
    for (char c : exec) {
        if (c == '\\')
            line += "\\\\";
        else if (c == '\n')
            line += "\\n";
        else if (c == '\t')
            line += "\\t";
        else if (c == '\r')
            line += "\\r";
        else
            line += c;
    }
    return line;
}

// Checks more than existence: Ok means that the store looks ready for writing, so a caller learns
// of missing rights before its first write.
RegistryResult OpenKey(const std::string& key, bool create)
{
    TLocation location = Locate(key);
    switch (location.Kind) {
    // Creating an unsupported key is a failure, while merely opening one finds nothing.
    case TKeyKind::None: return create ? RegistryResult::Failed : RegistryResult::NotFound;
    case TKeyKind::Autostart:
        // Like the Run key, the autostart folder always exists in principle; it is made on writing.
        return CheckWritableFolder(location.Path);
    case TKeyKind::KeyFile: break;
    }
    struct stat st {};
    if (stat(location.Path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return RegistryResult::Failed;
        if (access(location.Path.c_str(), R_OK | W_OK) != 0)
            return FromErrno(errno);
        // The folder matters too, because a write puts a new file in the place of the old one.
        return CheckWritableFolder(FolderOf(location.Path));
    }
    if (!create)
        return RegistryResult::NotFound;
    RegistryResult result = MakeFolders(FolderOf(location.Path));
    if (result != RegistryResult::Ok)
        return result;
    // The new key file holds the header and no values.
    return WriteFileAtomically(location.Path, FormatKeyFile({}));
}

namespace {

// The data of a value of a key file as stored ("dword:..." or "sz:..."); autostart entries hold
// command lines only, of no type a reader asks for.
RegistryResult StoredData(const std::string& key, const std::string& name, std::string& data)
{
    // ReadDword and ReadString both come through here and then check the type prefix themselves.
    TLocation location = Locate(key);
    if (location.Kind == TKeyKind::None)
        return RegistryResult::NotFound;
    if (location.Kind == TKeyKind::Autostart)
        return ValueExists(key, name) == RegistryResult::Ok ? RegistryResult::WrongType : RegistryResult::NotFound;
    std::vector<TValue> values;
    RegistryResult result = LoadKeyFile(location.Path, values);
    if (result != RegistryResult::Ok)
        return result;
    auto it = FindValue(values, name);
    if (it == values.end())
        return RegistryResult::NotFound;
    data = it->Data;
    return RegistryResult::Ok;
}

} // namespace

RegistryResult ReadDword(const std::string& key, const std::string& name, std::uint32_t& value)
{
    std::string data;
    if (const RegistryResult result = StoredData(key, name, data); result != RegistryResult::Ok)
        return result;
    // Parsing into a local leaves the caller's value alone when the type is wrong.
    std::uint32_t parsed = 0;
    if (!ParseDword(data, parsed))
        return RegistryResult::WrongType;
    value = parsed;
    return RegistryResult::Ok;
}

// Stores the number under an existing key file; an old value of the same name is replaced, even
// one of the string type.
RegistryResult WriteDword(const std::string& key, const std::string& name, std::uint32_t value)
{
    TLocation location = Locate(key);
    if (location.Kind == TKeyKind::None)
        return RegistryResult::NotFound;
    if (location.Kind == TKeyKind::Autostart)
        return RegistryResult::Failed; // autostart entries hold command lines only
    return SetKeyFileValue(location.Path, name, FormatDword(value));
}

RegistryResult ReadString(const std::string& key, const std::string& name, std::string& value)
{
    std::string data;
    if (const RegistryResult result = StoredData(key, name, data); result != RegistryResult::Ok)
        return result;
    // Searching backwards from position 0 tests the start of the data only.
    if (data.rfind("sz:", 0) != 0)
        return RegistryResult::WrongType;
    // FormatString's escapes undone.
    std::string text;
    // Starts behind the three characters of "sz:".
    for (std::size_t i = 3; i < data.size(); ++i) {
        // A lone backslash at the very end has nothing to escape and is kept.
        if (data[i] != '\\' || i + 1 == data.size()) {
            text += data[i];
            continue;
        }
        const char escaped = data[++i];
        // Any other escaped character stands for itself, so a doubled backslash becomes one: the
        // stored a\\n reads as a, a backslash and n, not as a line break.
        text += escaped == 'n' ? '\n' : escaped == 'r' ? '\r' : escaped;
    }
    value = text;
    return RegistryResult::Ok;
}

// In a key file the value is stored as text; under the autostart key it is a command line and
// becomes a desktop entry named after the value.
RegistryResult WriteString(const std::string& key, const std::string& name, const std::string& value)
{
    TLocation location = Locate(key);
    if (location.Kind == TKeyKind::None)
        return RegistryResult::NotFound;
    if (location.Kind == TKeyKind::KeyFile)
        return SetKeyFileValue(location.Path, name, FormatString(value));
    if (!SafeFileName(name))
        return RegistryResult::Failed;
    // OpenKey only checks the autostart folder, so it is made here when missing.
    RegistryResult result = MakeFolders(location.Path);
    if (result != RegistryResult::Ok)
        return result;
    std::string entry = "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + DesktopExecLine(value) + "\n";
    return WriteFileAtomically(DesktopFile(location, name), entry);
}

// Looks for the name whatever its type. In the autostart folder the name is matched by the file
// system, in a key file without regard to letter case.
RegistryResult ValueExists(const std::string& key, const std::string& name)
{
    TLocation location = Locate(key);
    if (location.Kind == TKeyKind::None)
        return RegistryResult::NotFound;
    if (location.Kind == TKeyKind::Autostart) {
        if (!SafeFileName(name))
            return RegistryResult::NotFound;
        struct stat st {};
        return stat(DesktopFile(location, name).c_str(), &st) == 0 ? RegistryResult::Ok : FromErrno(errno);
    }
    std::vector<TValue> values;
    RegistryResult result = LoadKeyFile(location.Path, values);
    if (result != RegistryResult::Ok)
        return result;
    return FindValue(values, name) != values.end() ? RegistryResult::Ok : RegistryResult::NotFound;
}

// Removing an autostart value deletes its desktop entry; removing one from a key file rewrites the
// file without it. A name that is not there gives NotFound, and the key file is then left
// unwritten.
RegistryResult DeleteValue(const std::string& key, const std::string& name)
{
    TLocation location = Locate(key);
    if (location.Kind == TKeyKind::None)
        return RegistryResult::NotFound;
    if (location.Kind == TKeyKind::Autostart) {
        if (!SafeFileName(name))
            return RegistryResult::NotFound;
        return unlink(DesktopFile(location, name).c_str()) == 0 ? RegistryResult::Ok : FromErrno(errno);
    }
    std::vector<TValue> values;
    RegistryResult result = LoadKeyFile(location.Path, values);
    if (result != RegistryResult::Ok)
        return result;
    auto it = FindValue(values, name);
    if (it == values.end())
        return RegistryResult::NotFound;
    values.erase(it);
    // The key file stays in place even when its last value is gone, so the key still opens.
    return WriteFileAtomically(location.Path, FormatKeyFile(values));
}

} // namespace platform::posix

} // namespace velmo
