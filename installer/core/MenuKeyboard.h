#pragma once
// The menu from the keyboard, for both front ends: the focus goes from the language box to the
// buttons in their order (down the first column, then the second) and back round; Shift+Tab goes
// the other way. On a button, Up and Down step to the previous and next button, Left and Right to
// the nearest button of the other column (or step, in a single column), and Enter or Space runs it.
// The language box keeps its own arrow keys and Enter.

#include "installer/core/MenuGeometry.h"

#include <vector>

namespace velmo {

enum class TMenuKey { Tab, BackTab, Up, Down, Left, Right, Enter, Space };

// Where the focus is: the language box, or a button by its position in the button list.
inline constexpr int LanguageBoxFocus = -1;

struct TKeyAnswer {
    bool Handled = false;         // false: the key is the focused control's own
    int Focus = LanguageBoxFocus; // where the focus is afterwards
    bool Run = false;             // run the focused button
};

// The answer to `key` with the focus at `focus`, for buttons at `places`.
TKeyAnswer MenuKey(const std::vector<TPoint>& places, int focus, TMenuKey key);

// The focus mark of a button at `place`: a dotted rectangle just inside its frame.
TRect FocusMark(TPoint place);

} // namespace velmo
