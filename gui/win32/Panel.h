#pragma once
// A plain panel that holds controls: a tab page, or a box whose rows scroll. What its controls
// report (WM_COMMAND, WM_NOTIFY, the colour questions) goes on to its parent, as if they were the
// parent's own; Tab moves through it as through the parent, and a scrolling panel brings the edit box
// or button (BS_NOTIFY) that takes the focus into view.

#include <windows.h>

namespace velmo {

// A panel at `frame` (in the parent's client pixels); `scrolls` gives it a vertical scroll bar
// that moves its controls.
HWND MakePanel(HWND parent, RECT frame, bool scrolls);

// The height of a scrolling panel's contents, in pixels; the bar shows only when they do not fit.
void SetPanelContentHeight(HWND panel, int height);

// How far a scrolling panel's contents are scrolled, in pixels, and scrolling them to `position`.
int PanelScrollPosition(HWND panel);
void ScrollPanelTo(HWND panel, int position);

} // namespace velmo
