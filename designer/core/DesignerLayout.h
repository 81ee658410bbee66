#pragma once
// The places and sizes of the designer's controls, as a neutral table that both front ends build
// their windows from: the main window's client area and its two tabs, the start-commands dialog
// and the operating-systems dialog. In pixels at 96 dots per inch; a parent's place is its client area's origin (a
// page's, the tab control's page area).

#include <optional>
#include <string>
#include <vector>

namespace velmo {

enum class TControlKind {
    Tabs,      // a tab control
    Page,      // one of its pages; the caption is the tab's
    Label,     // static text
    BoldLabel, // static text in bold
    Edit,      // a one-line edit box
    Button,    // a push button
    ArrowUp,   // a small push button showing an arrow (its tooltip says what it does)
    ArrowDown,
    Radio,     // a radio button
    Check,     // a check box
    Combo,     // a drop-down list without free text
    List,      // a list box
    CheckList, // a list box of check boxes
    Group,     // a group box
    Scroll,    // a scroll box
    Panel,     // a borderless panel that holds generated rows
    Line,      // a vertical line in the shadow colour
    Picture,   // a picture
};

struct TControlBox {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const TControlBox&) const = default;
};

struct TControlPlace {
    const char* Name;
    const char* Parent; // "" for the client area
    TControlKind Kind;
    TControlBox Box;
    const char* Caption;   // UTF-8; "" where the program sets it
    bool Hidden;           // never shown; it only carries a setting
    const char* Hint = ""; // the tooltip
    bool Disabled = false; // made disabled
};

namespace designerlayout {
inline constexpr int ClientWidth = 658;
inline constexpr int ClientHeight = 337;
// The generated rows of the buttons editor and of the start-commands dialog.
inline constexpr int RowHeight = 21;
// The rows of the manual language list.
inline constexpr int CheckListRowHeight = 16;
// The start-commands dialog's client area.
inline constexpr int CommandsWidth = 383;
inline constexpr int CommandsHeight = 327;
// The operating-systems dialog's client area.
inline constexpr int SystemsWidth = 216;
inline constexpr int SystemsHeight = 337;
} // namespace designerlayout

// The main window's controls, parents before their children, each page's in its tab order.
const std::vector<TControlPlace>& DesignerControls();
// The start-commands dialog's controls.
const std::vector<TControlPlace>& StartCommandsControls();
// The operating-systems dialog's controls.
const std::vector<TControlPlace>& SystemColumnsControls();
// The control of that name in any of the tables; nullptr when there is none.
const TControlPlace* ControlPlace(const std::string& name);

// The caption of "Goto <host>/products", which names the maker's web site.
std::string GotoProductsCaption();

// The letter a caption underlines ("&General": 'G'), in upper case; none when it underlines none
// ("&&" is a plain ampersand).
std::optional<char> Mnemonic(const std::string& caption);
// The letters that more than one of `captions` underline, each once, in upper case.
std::string RepeatedMnemonics(const std::vector<std::string>& captions);

} // namespace velmo
