#pragma once
// The screen's dots per inch, found one way for every window of both Windows programs, and pixels at 96 dpi
// scaled to them. Layouts are kept at 96 dpi; only drawing and placing scale.

#include <windows.h>

namespace velmo {

// The dots per inch of the monitor a window lies on, where Windows tells it (10 1607 and later);
// else the screen's.
int DpiOf(HWND window);

// `pixels` at 96 dpi, at `dpi`.
inline int Scaled(int pixels, int dpi)
{
    return MulDiv(pixels, dpi, 96);
}

} // namespace velmo
