#pragma once
// The designer window of SetupDesigner.exe: shows the designer core's document in Win32 controls
// made from the core's table of places, writes the user's edits into it, and is the screen the
// core's file commands run against. It decides nothing the core decides (designer/core).

#include "designer/core/DesignerCommands.h"
#include "designer/core/DesignerDocument.h"
#include "designer/core/DesignerFields.h"
#include "designer/core/DesignerMenu.h"
#include "designer/win32/ControlTable.h"
#include "designer/win32/DesignerControls.h"
#include "gui/Guarded.h"
#include "gui/win32/CommandEvents.h"
#include "gui/win32/FontHandle.h"
#include "gui/win32/ToolTip.h"
#include "gui/win32/Window.h"

#include <windows.h>

#include <commctrl.h>

#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmo {

class TDesignerWindow : private TMessageTarget {
public:
    // The window edits `project`; its preview runs on `system`.
    TDesignerWindow(HINSTANCE instance, TProjectSettings& project, platform::IPlatform& system);
    ~TDesignerWindow();
    TDesignerWindow(const TDesignerWindow&) = delete;
    TDesignerWindow& operator=(const TDesignerWindow&) = delete;

    // Creates and shows the window with a new project; returns once it is closed.
    void Run();

private:
    // A text box of the document: its field and language row.
    struct TTextBox {
        TTextField Field;
        int Row = 0;
        std::wstring Accepted; // the text last taken, shown again when a change is refused
    };

    LRESULT Message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    void Build();
    // The menu bar and its shortcuts, from the core's table.
    void BuildMenu();
    // What a menu entry does.
    void Run(TMenuCommand command);
    void Command(int id, int code, HWND control);
    void Notify(NMHDR& header);
    // Shows a tab; `focusPage` moves the focus to its first control (keys), else the focus moves
    // only when it was on the tab hidden now (a click on the tab leaves it on the tab).
    void ShowPage(int page, bool focusPage);
    // The keys that change the tab: Ctrl+Tab, Ctrl+Page Down/Up, and Alt with a tab's mnemonic.
    bool PageKey(const MSG& message);
    // The tab whose caption underlines `key`, or -1.
    int PageOfMnemonic(wchar_t key) const;
    void Close();
    // Runs a handler, showing what it throws in a message box over the window.
    template <typename F>
    void Guarded(F handler)
    {
        velmo::Guarded(handler, [this](const char* text) { ShowError(text); });
    }
    void ShowError(const char* text);

    // The core's screen: this window's dialogs and message boxes.
    TDesignerScreen DesignerScreen();
    void DrawDocument();

    // Text boxes: filled without marking a change, and refusing what their code page cannot store.
    void AddTextBox(const TEdit& box, TTextField field, int row = 0);
    void SetBoxText(const TEdit& box, const std::string& utf8);
    void TextChanged(const TEdit& box);
    void SetEnabled(const std::string& control);

    // The General tab (DesignerGeneralTab.cpp).
    void ShowGeneral();
    void ShowIcon();
    void ShowReadManual();
    // What its controls do when the user changes them.
    void ConnectGeneral();

    // The Installation Buttons tab (DesignerButtonsTab.cpp), made when first shown.
    void BuildButtonsPage();
    // The tab's controls show the document, once the tab is made.
    void ShowButtonsPage();
    void BuildLanguageRows();
    // The places of language row `k`'s controls at 96 dpi in the scroll box.
    struct TLanguageRowPlaces {
        RECT Name;
        RECT Title;
        RECT Commands;
    };
    TLanguageRowPlaces LanguageRowPlaces(int k) const;
    // The rows made placed again at the window's dots per inch (`was` before), in `face`.
    void PlaceLanguageRows(HFONT face, int was);
    // The window moved to a monitor of `newDpi` dots per inch: Windows proposes `suggested`.
    void DpiChanged(int newDpi, const RECT& suggested);
    void ShowButtonList();
    void ShowSelected();
    void UpdateCommandHints();
    // What the tab's fixed controls do when the user changes them.
    void ConnectButtonsPage();
    void DeleteSelected();
    void MoveSelected(int step);
    bool ButtonsKey(const MSG& message);

    HINSTANCE instance;
    platform::IPlatform& system;
    HWND window = nullptr;
    HACCEL accelerators = nullptr;
    TToolTip tooltip;
    int dpi = 96;
    TFontHandle font;
    TFontHandle bold;
    HICON icon = nullptr;
    TControlTable controls;
    TGeneralControls general;
    std::optional<TButtonsControls> buttonsPage; // once the tab is made
    std::map<HWND, TTextBox> textBoxes;
    TCommandEvents events;

    // The generated language rows, one entry per row.
    struct TLanguageRow {
        TLabel Name;
        TEdit Title;
        TButton Commands; // "..."
        std::wstring Tip;
    };
    std::vector<TLanguageRow> languageRows;

    TDesignerDocument document;
    TDesignerCommands commands;
};

} // namespace velmo
