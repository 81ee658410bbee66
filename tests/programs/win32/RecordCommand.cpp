// Stands in for a setup program, Acrobat Reader or the web browser in the Wine tests: appends its
// whole command line and its working folder, one line each, to the file named by
// VELMO_RECORD_FILE (a Windows path), and ends; while the file VELMO_RECORD_HOLD names exists (up
// to two minutes), it stays running first, as a setup program that takes its time.
#include <windows.h>

#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    wchar_t target[MAX_PATH];
    if (!GetEnvironmentVariableW(L"VELMO_RECORD_FILE", target, MAX_PATH))
        return 2;
    wchar_t folder[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, folder);
    const std::wstring lines = std::wstring(L"command: ") + GetCommandLineW() + L"\n" + L"folder: " + folder + L"\n";
    // UTF-8, so that the shell script reads it.
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, lines.c_str(), static_cast<int>(lines.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, lines.c_str(), static_cast<int>(lines.size()), bytes.data(), size, nullptr,
                        nullptr);
    HANDLE file = CreateFileW(target, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    wchar_t hold[MAX_PATH];
    if (GetEnvironmentVariableW(L"VELMO_RECORD_HOLD", hold, MAX_PATH))
        for (int i = 0; i < 600 && GetFileAttributesW(hold) != INVALID_FILE_ATTRIBUTES; ++i)
            Sleep(200);
    return 0;
}
