#pragma once
// Starting programs on POSIX without waiting for them.

#include <string>
#include <vector>

namespace platform::posix {

// Starts `arguments[0]` with the arguments in a session of its own, with the caller's environment
// and folder. A program name without a slash is looked up in PATH. True when the program was
// started (it exists and could be executed). The child is not waited for, but a thread reaps it
// when it ends, so it leaves no zombie behind.
bool SpawnDetached(const std::vector<std::string>& arguments);

} // namespace platform::posix
