#pragma once
// The user's language on POSIX, in the form Windows reports it (a language identifier).

#include <cstdint>

namespace velmo {

namespace platform::posix {

// The language identifier of the first set one of LC_ALL, LC_MESSAGES and LANG ("de_CH.UTF-8"
// gives German, 0x0407). Languages Windows knows by another primary code than English map to it;
// everything else, "C" and "POSIX" included, is English (0x0409).
std::uint16_t LangIdFromLocale(const char* lcAll, const char* lcMessages, const char* lang);

// The same, from the process environment.
std::uint16_t LangIdFromEnvironment();

} // namespace platform::posix

} // namespace velmo
