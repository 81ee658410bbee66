#pragma once

#include <functional>

namespace velmo {

// Runs one mode of the program: creates the shared objects, shows the window of the mode modally
// and frees everything, in reverse order, when it closes (also after an error).
// `trace`, when given, hears each object's name as it is created ("+name") and freed ("-name").
void StartSetup(bool designerMode, const std::function<void(const char*)>& trace = {});

} // namespace velmo
