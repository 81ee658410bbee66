#pragma once
// Runs an event's handler so that an exception it throws is told and never escapes into the
// toolkit's or the system's event loop: `tell` gets the error's text (UTF-8). Toolkit-free, for
// the Qt and the Win32 front ends alike.

#include <exception>

namespace velmo {

template <class Handler, class Tell>
void Guarded(Handler&& handler, Tell&& tell)
{
    try {
        handler();
    } catch (const std::exception& error) {
        tell(error.what());
    } catch (...) {
        tell("Unknown error");
    }
}

} // namespace velmo
