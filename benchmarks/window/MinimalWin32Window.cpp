// The baseline of Setup.exe's start-up time: the least a Win32 program does to show a window of the
// same size (646 x 442 client area, fixed frame). With --tabs, SetupDesigner.exe's: a window of 658
// x 337 holding a common-controls tab control with two tabs.
#include <windows.h>

#include <commctrl.h>

#include <cwchar>
#include <initializer_list>

// Closing the window ends the program through here: DefWindowProcW answers WM_CLOSE by destroying
// the window, WM_DESTROY then posts the quit message, and that ends the loop in wWinMain.
static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int show)
{
    const bool tabs = std::wcsstr(commandLine, L"--tabs") != nullptr;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A window class takes a system colour as its index plus one, so that index 0 differs from a
    // null brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = L"MinimalWindow";
    RegisterClassW(&windowClass);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    // Starts as the wanted client area and is grown to the outer size by AdjustWindowRect. Left
    // and top turn negative, hence the subtractions below: with borders of 8 pixels, 646 becomes
    // 654 - (-8) = 662.
    RECT frame{0, 0, tabs ? 658 : 646, tabs ? 337 : 442};
    AdjustWindowRect(&frame, style, FALSE);
    HWND window =
        CreateWindowW(L"MinimalWindow", L"Minimal Window", style, CW_USEDEFAULT, CW_USEDEFAULT,
                      frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    if (tabs) {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES};
        // Registers the tab control's window class, which must exist before CreateWindowW can use
        // it.
        InitCommonControlsEx(&controls);
        HWND tabControl = CreateWindowW(WC_TABCONTROLW, nullptr, WS_CHILD | WS_VISIBLE, 0, 8, 657, 329, window, nullptr,
                                        instance, nullptr);
        for (const wchar_t* caption : {L"General", L"Installation Buttons"}) {
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<wchar_t*>(caption);
            // An index past the end appends, so the tabs keep the order of the list.
            SendMessageW(tabControl, TCM_INSERTITEMW, 99, reinterpret_cast<LPARAM>(&item));
        }
    }
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG message;
    // Stops on WM_QUIT (0) and also on an error (-1).
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
