// Stands in for the setup programs and Acrobat Reader of the demo disc on Windows: it only tells
// that it ran, and with what, in a message box and in velmo-demo-disc.log in the user's folder
// for temporary files. (On Linux the disc's shell scripts do the same.)
#include <windows.h>

#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    const std::wstring line = std::wstring(L"The demo disc's stand-in ran: ") + GetCommandLineW();
    wchar_t folder[MAX_PATH];
    const DWORD length = GetTempPathW(MAX_PATH, folder);
    if (length > 0 && length < MAX_PATH) {
        const std::wstring log = std::wstring(folder) + L"velmo-demo-disc.log";
        HANDLE file = CreateFileW(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            const std::wstring text = line + L"\r\n";
            DWORD written = 0;
            WriteFile(file, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &written, nullptr);
            CloseHandle(file);
        }
    }
    MessageBoxW(nullptr, line.c_str(), L"Velmo demo disc", MB_OK | MB_ICONINFORMATION);
    return 0;
}
