#pragma once
// Starting programs on POSIX without waiting for them.

#include "platform/CommandRun.h"

#include <functional>
#include <string>
#include <vector>

namespace velmo {

namespace platform::posix {

// Starts `arguments[0]` with the arguments in a session of its own, with the caller's environment
// and folder. A program name without a slash is looked up in PATH. True when the program was
// started (it exists and could be executed). The child is not waited for, but a thread reaps it
// when it ends, so it leaves no zombie behind.
bool SpawnDetached(const std::vector<std::string>& arguments);

// Runs `arguments[0]` (looked up in PATH) with `input` on its standard input, as RunCommandLine
// runs a command line (platform/CommandRun.h): the outputs together, a time limit, stopped with its
// process group when it overstays or `keepGoing` says stop. Status 127: it could not be started.
TCommandRun RunAndCapture(const std::vector<std::string>& arguments, const std::string& input, int seconds,
                          const std::function<bool()>& keepGoing);

} // namespace platform::posix

} // namespace velmo
