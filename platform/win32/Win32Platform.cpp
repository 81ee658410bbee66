#include "platform/win32/Win32Platform.h"

#include "platform/PathText.h"
#include "platform/win32/Utf8.h"

// windows.h first: the other Windows headers build on it.
#include <windows.h>

#include <shellapi.h>

#include <vector>

namespace velmo {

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

namespace {

// The processor the system itself runs on, also when this program runs emulated (x64 code on ARM64).
TProcessor NativeProcessor()
{
    using TIsWow64Process2 = BOOL(WINAPI*)(HANDLE, USHORT*, USHORT*);
    const auto isWow64Process2 = reinterpret_cast<TIsWow64Process2>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "IsWow64Process2")));
    USHORT process = 0;
    USHORT native = 0;
    if (isWow64Process2 && isWow64Process2(GetCurrentProcess(), &process, &native)) {
        switch (native) {
        case IMAGE_FILE_MACHINE_I386: return TProcessor::X86;
        case IMAGE_FILE_MACHINE_AMD64: return TProcessor::X64;
        case 0xAA64: return TProcessor::Arm64; // IMAGE_FILE_MACHINE_ARM64
        default: return TProcessor::Unknown;
        }
    }
    // Before Windows 10 1511, which has no ARM64 to tell apart.
    SYSTEM_INFO system{};
    GetNativeSystemInfo(&system);
    switch (system.wProcessorArchitecture) {
    case PROCESSOR_ARCHITECTURE_INTEL: return TProcessor::X86;
    case PROCESSOR_ARCHITECTURE_AMD64: return TProcessor::X64;
    case 12: return TProcessor::Arm64; // PROCESSOR_ARCHITECTURE_ARM64
    default: return TProcessor::Unknown;
    }
}

} // namespace

OsVersion TWin32Platform::Version()
{
    // ntdll's own version tells the truth to a program without a compatibility manifest, which
    // GetVersionExA does not (it says 6.2 from Windows 8 on); the 9x family has no such call.
    using TRtlGetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const auto rtlGetVersion =
        ntdll ? reinterpret_cast<TRtlGetVersion>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")))
              : nullptr;
    OSVERSIONINFOW truth{};
    truth.dwOSVersionInfoSize = sizeof truth;
    if (rtlGetVersion && rtlGetVersion(&truth) == 0)
        return {true,
                truth.dwPlatformId,
                truth.dwMajorVersion,
                truth.dwMinorVersion,
                truth.dwBuildNumber,
                NativeProcessor()};
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = 148;
    if (!GetVersionExA(&info))
        return {};
    return {true,
            info.dwPlatformId,
            info.dwMajorVersion,
            info.dwMinorVersion,
            info.dwBuildNumber & 0xFFFF,
            TProcessor::Unknown};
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

} // namespace velmo
