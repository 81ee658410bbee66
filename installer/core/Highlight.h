#pragma once
// The highlight that follows the pointer over the menu buttons: none, or one button whose title
// is coloured and whose lamp is lit. Buttons are known by their position in the button list.

#include "project/MenuButton.h"

#include <cstdint>
#include <optional>
#include <string>

namespace velmo {

class THighlight {
public:
    // What a front end repaints after a move; -1 where nothing changes.
    struct TChange {
        int Unhighlight = -1; // this button's title turns silver again
        int Unlight = -1;     // this button's lamp goes out (its lit picture goes to the back)
        int Highlight = -1;   // this button's title takes the accent colour and its lamp lights
        bool HandCursor = false;
        bool ArrowCursor = false;
        bool Any() const { return Unhighlight >= 0 || Unlight >= 0 || Highlight >= 0; }
    };

    // The pointer moved over a part of `button` other than its frame. Nothing changes while it
    // stays on the highlighted button.
    TChange PartMove(int button);
    // The pointer moved over a button's frame or the window's background: the highlight ends; the
    // lamp lit last is remembered. Nothing changes when no button is highlighted.
    TChange End();
    // Nothing highlighted and no lamp remembered, as when the buttons are placed anew.
    void Reset();

    int Highlighted() const { return highlighted; }
    int Lit() const { return lit; }

private:
    int highlighted = -1;
    int lit = -1;
};

// The tooltip of a highlighted button's lamp and title: the action word of the language shown
// last; none when the button lacks that language (the old tooltip stays).
std::optional<std::string> HighlightTooltip(const TMenuButton& button, std::uint8_t currentLanguage);

} // namespace velmo
