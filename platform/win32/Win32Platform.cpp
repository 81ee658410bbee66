#include "platform/win32/Win32Platform.h"

#include "platform/PathText.h"
#include "platform/win32/Win32Utf8.h"

// windows.h first: the other Windows headers build on it.
#include <windows.h>

#include <shellapi.h>

#include <vector>

namespace platform {

namespace win32 {

// The version record whose size the program hands to GetVersionExA.
static_assert(sizeof(OSVERSIONINFOA) == 148);

std::string TWin32Platform::ModuleFileName()
{
    std::vector<wchar_t> buffer(MAX_PATH);
    while (true) {
        DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0)
            return std::string();
        if (n < buffer.size())
            return WideToUtf8(std::wstring(buffer.data(), n));
        buffer.resize(buffer.size() * 2); // truncated
    }
}

std::string TWin32Platform::ProgramDrive()
{
    return WindowsDriveOf(ModuleFileName());
}

std::string TWin32Platform::SetupDataFilePath()
{
    return WithDatExtension(ModuleFileName());
}

bool TWin32Platform::FileExists(const std::string& path)
{
    DWORD attributes = GetFileAttributesW(Utf8ToWide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string TWin32Platform::DisplayPath(const std::string& text)
{
    return text;
}

std::uint16_t TWin32Platform::UserDefaultLangID()
{
    return GetUserDefaultLangID();
}

OsVersion TWin32Platform::Version()
{
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = 148;
    if (!GetVersionExA(&info))
        return {};
    return {true, info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion};
}

bool TWin32Platform::StartProcess(const std::string& program, const std::string& commandLine)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    const std::wstring application = Utf8ToWide(program);
    // CreateProcessW may write into the command line, so it gets a copy.
    std::wstring line = Utf8ToWide(commandLine);
    if (!CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, FALSE,
                        CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup, &process))
        return false;
    // Not waited for, and no hold kept on it.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

bool TWin32Platform::OpenWithShell(const std::string& target)
{
    HINSTANCE result =
        ShellExecuteW(GetDesktopWindow(), nullptr, Utf8ToWide(target).c_str(), nullptr, nullptr, SW_SHOW);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

} // namespace win32

IPlatform& NativePlatform()
{
    static win32::TWin32Platform instance;
    return instance;
}

} // namespace platform
