#pragma once
// The mouse on the menu, decided once for both front ends: which part of which button lies under
// the pointer, what moving over it does to the highlight, and when a press or a release runs a
// button. A bar (or its round end) runs its button as soon as any mouse button goes down on it; a
// disc, a lamp or a title runs it when the left button goes down and comes up again over it.

#include "installer/core/Highlight.h"
#include "installer/core/MenuGeometry.h"
#include "installer/core/TitleLetters.h"

#include <vector>

namespace velmo {

enum class TMenuPart { None, Background, Frame, Disc, Caption, Bar };

struct TMenuHit {
    int Button = -1; // -1: no button's part
    TMenuPart Part = TMenuPart::None;
    bool operator==(const TMenuHit&) const = default;
};

// What lies under `point` (client pixels at 96 dpi), topmost first: the discs and title panels
// (later buttons above earlier ones), the title panel (its letters take the pointer and are None),
// the bars and their round ends, the frames (the first button's highest), the background.
TMenuHit MenuHitTest(const std::vector<TPoint>& places, const std::vector<TTitleLetter>& letters, TPoint point);

// The pointer moved over `hit`: a disc, title or bar highlights its button; a frame or the
// background ends the highlight; None changes nothing.
THighlight::TChange PointerOver(THighlight& highlight, TMenuHit hit);

struct TMouseAnswer {
    int Run = -1;         // the button whose action runs now
    int Focus = -1;       // the button that takes the keyboard focus
    bool Capture = false; // the window keeps the mouse until the release
    bool operator==(const TMouseAnswer&) const = default;
};

class TMenuMouse {
public:
    // A mouse button went down over `hit`. The second press of a double-click is no press: the
    // first one already ran the button.
    TMouseAnswer Press(TMenuHit hit, bool leftButton);
    // A mouse button came up over `hit` (None when outside the part the press was on).
    TMouseAnswer Release(TMenuHit hit, bool leftButton);

private:
    TMenuHit pressed;
};

} // namespace velmo
