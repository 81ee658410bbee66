#pragma once
// How Windows splits a command line into a program and its arguments (the rules of
// CommandLineToArgvW), for the POSIX side, which must hand posix_spawn a ready argument vector.

#include <string>
#include <vector>

namespace velmo {

namespace platform {

// The first element is the program: it ends at the next quote when it starts with one, else at
// the first blank, with no escapes. The arguments follow the backslash-and-quote rules:
// 2n backslashes before a quote give n backslashes and the quote toggles quoting; 2n+1 give n
// backslashes and a literal quote; inside quotes every third consecutive quote is a literal one.
// An empty or blank line gives an empty vector.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

} // namespace platform

} // namespace velmo
