/*
 * Answers a key press on the menu from plain data: the button places, the present focus and the
 * key go in, and the new focus and whether to run come out. Nothing is stored between calls, so
 * the caller must carry out the answer and pass the resulting focus next time. FocusMark derives
 * its rectangle from the frame that PartsOf gives.
 */
#include "installer/core/MenuKeyboard.h"

#include <cstdlib>

namespace velmo {

namespace {

// The button nearest in height to `from` among those of the other column; -1 when there is none.
int OtherColumn(const std::vector<TPoint>& places, int from)
{
    const TPoint origin = places[static_cast<std::size_t>(from)];
    int best = -1;
    for (int i = 0; i < static_cast<int>(places.size()); ++i) {
        const TPoint place = places[static_cast<std::size_t>(i)];
        if (place.X == origin.X)
            continue;
        // The test for best < 0 comes first, as places[-1] must not be read. The strict comparison
        // leaves a tie to the button earlier in the list.
        if (best < 0 || std::abs(place.Y - origin.Y) < std::abs(places[static_cast<std::size_t>(best)].Y - origin.Y))
            best = i;
    }
    return best;
}

} // namespace

TKeyAnswer MenuKey(const std::vector<TPoint>& places, int focus, TMenuKey key)
{
    const int count = static_cast<int>(places.size());
    // A focus outside the list counts as the language box, so the switch below has at least one
    // button and its remainders never divide by zero.
    if (focus < 0 || focus >= count) {
        // The language box: only Tab and Shift+Tab leave it, for the first or the last button.
        if (count == 0 || (key != TMenuKey::Tab && key != TMenuKey::BackTab))
            return {false, LanguageBoxFocus, false};
        return {true, key == TMenuKey::Tab ? 0 : count - 1, false};
    }
    switch (key) {
    case TMenuKey::Tab: return {true, focus + 1 < count ? focus + 1 : LanguageBoxFocus, false};
    case TMenuKey::BackTab: return {true, focus > 0 ? focus - 1 : LanguageBoxFocus, false};
    // Adding count before the remainder keeps it from going negative: with 5 buttons, Up on button
    // 0 gives (0 + 5 - 1) % 5 = 4.
    case TMenuKey::Up: return {true, (focus + count - 1) % count, false};
    case TMenuKey::Down: return {true, (focus + 1) % count, false};
    case TMenuKey::Left:
    case TMenuKey::Right: {
        const int across = OtherColumn(places, focus);
        if (across >= 0)
            return {true, across, false};
        return {true, key == TMenuKey::Left ? (focus + count - 1) % count : (focus + 1) % count, false};
    }
    case TMenuKey::Enter:
    case TMenuKey::Space: return {true, focus, true};
    }
    return {false, focus, false};
}

TRect FocusMark(TPoint place)
{
    const TRect frame = PartsOf(place).Frame;
    return {frame.Left + 2, frame.Top + 2, frame.Width - 4, frame.Height - 4};
}

} // namespace velmo
