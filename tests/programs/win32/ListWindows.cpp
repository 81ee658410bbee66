// Tells the Wine tests what Windows itself sees of the desktop: one line per visible top-level
// window ("window <handle> owner <handle> class <name> title <text> size <w>x<h>", and " disabled"
// while it takes no input), followed by one line per child control with text ("  text <class>
// <text>", and " [x]" or " [ ]" for a check box or radio button), and the control that has the
// focus ("  focus <class> <text>"). UTF-8 on standard output.
// `listwindows close TITLE` instead sends every visible window of that title what its close box
// sends; `listwindows places TITLE` prints the place of each visible control of that window in its
// client area ("place <class> <text> <x>,<y> <w>x<h>"); `listwindows dpi TITLE FROM TO` sends it
// what Windows sends when the window moves from a monitor of FROM dots per inch to one of TO: the
// new dots per inch and, in the window's own memory, its frame scaled about its top left corner.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    if (size > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

// A control's class, and the text it shows now (an edit box's as typed), asked of its own process.
struct TShown {
    std::string Kind;
    std::string Text;
};
TShown Shown(HWND control)
{
    wchar_t text[1024] = L"";
    wchar_t kind[256] = L"";
    DWORD_PTR length = 0;
    SendMessageTimeoutW(control, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, &length);
    GetClassNameW(control, kind, 256);
    return {Utf8(kind), length > 0 ? Utf8(text) : std::string()};
}

BOOL CALLBACK Child(HWND child, LPARAM)
{
    const TShown shown = Shown(child);
    if (!shown.Text.empty() && IsWindowVisible(child)) {
        // A check box says whether it is ticked.
        const auto type = GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK;
        const bool check =
            lstrcmpiA(shown.Kind.c_str(), "Button") == 0 &&
            (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX || type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON);
        const char* tick = !check ? "" : SendMessageW(child, BM_GETCHECK, 0, 0) == BST_CHECKED ? " [x]" : " [ ]";
        std::printf("  text %s %s%s\n", shown.Kind.c_str(), shown.Text.c_str(), tick);
    }
    return TRUE;
}

BOOL CALLBACK TopLevel(HWND window, LPARAM)
{
    if (!IsWindowVisible(window))
        return TRUE;
    wchar_t title[1024];
    wchar_t kind[256];
    GetWindowTextW(window, title, 1024);
    GetClassNameW(window, kind, 256);
    RECT client{};
    GetClientRect(window, &client);
    std::printf("window %p owner %p class %s title %s size %ldx%ld%s\n", static_cast<void*>(window),
                static_cast<void*>(GetWindow(window, GW_OWNER)), Utf8(kind).c_str(), Utf8(title).c_str(), client.right,
                client.bottom, IsWindowEnabled(window) ? "" : " disabled");
    EnumChildWindows(window, Child, 0);
    // The control that has the keyboard focus in the window's thread, if it is this window's:
    // "  focus <class> <text>", with " hidden" when it is not shown and " out of view" when it lies
    // outside its parent's client area (a scrolled box).
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread) && thread.hwndFocus &&
        (thread.hwndFocus == window || IsChild(window, thread.hwndFocus))) {
        const HWND focus = thread.hwndFocus;
        const TShown shown = Shown(focus);
        RECT place{};
        RECT parent{};
        GetWindowRect(focus, &place);
        GetClientRect(GetParent(focus), &parent);
        MapWindowPoints(GetParent(focus), nullptr, reinterpret_cast<POINT*>(&parent), 2);
        const bool inView = place.top >= parent.top && place.bottom <= parent.bottom;
        std::printf("  focus %s %s%s%s\n", shown.Kind.c_str(), shown.Text.c_str(),
                    IsWindowVisible(focus) ? "" : " hidden", focus == window || inView ? "" : " out of view");
    }
    return TRUE;
}

BOOL CALLBACK Close(HWND window, LPARAM title)
{
    wchar_t text[1024];
    if (IsWindowVisible(window) && GetWindowTextW(window, text, 1024) > 0 &&
        std::wstring(text) == reinterpret_cast<const wchar_t*>(title))
        PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    return TRUE;
}

BOOL CALLBACK Place(HWND child, LPARAM window)
{
    if (!IsWindowVisible(child))
        return TRUE;
    const TShown shown = Shown(child);
    RECT place{};
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, reinterpret_cast<HWND>(window), reinterpret_cast<POINT*>(&place), 2);
    std::printf("place %s %s %ld,%ld %ldx%ld\n", shown.Kind.c_str(), shown.Text.c_str(), place.left, place.top,
                place.right - place.left, place.bottom - place.top);
    return TRUE;
}

int SendDpiChange(const wchar_t* title, int from, int to)
{
    const HWND window = FindWindowW(nullptr, title);
    if (!window || from <= 0 || to <= 0)
        return 1;
    RECT suggested{};
    GetWindowRect(window, &suggested);
    suggested.right = suggested.left + MulDiv(suggested.right - suggested.left, to, from);
    suggested.bottom = suggested.top + MulDiv(suggested.bottom - suggested.top, to, from);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    const HANDLE target = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, process);
    if (!target)
        return 1;
    void* remote = VirtualAllocEx(target, nullptr, sizeof suggested, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    DWORD_PTR answer = 0;
    const bool sent = remote && WriteProcessMemory(target, remote, &suggested, sizeof suggested, nullptr) &&
                      SendMessageTimeoutW(window, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(remote),
                                          SMTO_ABORTIFHUNG, 10000, &answer);
    if (remote)
        VirtualFreeEx(target, remote, 0, MEM_RELEASE);
    CloseHandle(target);
    return sent ? 0 : 1;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc == 3 && std::wstring(argv[1]) == L"close")
        EnumWindows(Close, reinterpret_cast<LPARAM>(argv[2]));
    else if (argc == 3 && std::wstring(argv[1]) == L"places") {
        const HWND window = FindWindowW(nullptr, argv[2]);
        if (!window)
            return 1;
        EnumChildWindows(window, Place, reinterpret_cast<LPARAM>(window));
    } else if (argc == 5 && std::wstring(argv[1]) == L"dpi")
        return SendDpiChange(argv[2], _wtoi(argv[3]), _wtoi(argv[4]));
    else
        EnumWindows(TopLevel, 0);
    return 0;
}
