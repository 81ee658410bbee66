#pragma once
// What the user reads but does not change: a text, a picture, a group box's frame, an etched line.

#include "gui/win32/Control.h"

namespace velmo {

class TLabel : public TControl {
public:
    using TControl::TControl;
    // Left-aligned; the args' style may add SS_NOPREFIX (an "&" shown as it is) or SS_CENTERIMAGE
    // (one line, centred in the height).
    static TLabel Create(const TCreateArgs& args);
    static bool Is(HWND window) { return OfClass(window, L"Static"); }
};

class TPicture : public TControl {
public:
    using TControl::TControl;
    // An icon centred in its place.
    static TPicture Create(const TCreateArgs& args);
    static bool Is(HWND window) { return OfClass(window, L"Static"); }

    // Shows `icon` (none: nothing); returns the icon shown before, which the caller frees.
    HICON SetIcon(HICON icon) const;
};

// The frame and caption around controls that belong together; they lie in its parent. The args'
// style may add WS_CLIPSIBLINGS, so that it never paints over them.
class TGroupBox : public TControl {
public:
    using TControl::TControl;
    static TGroupBox Create(const TCreateArgs& args);
    static bool Is(HWND window);
};

// An etched vertical line between parts of a page.
class TLine : public TControl {
public:
    using TControl::TControl;
    static TLine Create(const TCreateArgs& args);
    static bool Is(HWND window) { return OfClass(window, L"Static"); }
};

} // namespace velmo
