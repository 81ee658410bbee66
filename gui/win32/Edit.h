#pragma once
// An edit box: one line that scrolls sideways, or several that scroll down.

#include "gui/win32/Control.h"

#include <cstddef>

namespace velmo {

class TEdit : public TControl {
public:
    using TControl::TControl;
    static TEdit Create(const TCreateArgs& args);
    // Several lines that wrap and scroll down, for reading (the args' style may add ES_READONLY).
    static TEdit CreateMultiLine(const TCreateArgs& args);
    static bool Is(HWND window) { return OfClass(window, L"Edit"); }

    // Selects the whole text, so that typing replaces it.
    void SelectAll() const;
    // The caret's place, in characters; a selection's start.
    std::size_t Caret() const;
    void SetCaret(std::size_t at) const;
    // The grey text shown while the box is empty.
    void SetCueBanner(const std::wstring& text) const;
    void LimitText(int characters) const;
};

} // namespace velmo
