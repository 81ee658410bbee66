#pragma once
// A progress bar: how far a long task has come, from 0 to its range.

#include "gui/win32/Control.h"

namespace velmo {

class TProgressBar : public TControl {
public:
    using TControl::TControl;
    static TProgressBar Create(const TCreateArgs& args);
    static bool Is(HWND window);

    void SetRange(int maximum) const;
    void SetPosition(int position) const;
};

} // namespace velmo
