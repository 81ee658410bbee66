#pragma once
// The text measurement the installer core asks for, in pixels at 96 dots per inch (the core's
// unit), with the same fonts the window draws with.

#include "gui/win32/FontHandle.h"
#include "installer/core/TextMeasure.h"

namespace velmo {

// Measures with fonts made at 96 dots per inch on the screen.
TTextMeasure Win32TextMeasure();

} // namespace velmo
