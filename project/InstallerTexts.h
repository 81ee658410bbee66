#pragma once
// The installer's texts: the button words and titles, the messages and the language dialog's
// captions, in each of the seven languages that have them.

#include <cstdint>
#include <string>

namespace velmo {

// Installer text `number` (1 to 17) of a language, as 8-bit bytes: Windows-1252 for languages 1
// to 6, Windows-1257 for Polish (7). Empty for any other language or number. Text 8 is the host of
// the maker's web site in every language.
std::string InstallerText(std::uint8_t code, int number);

} // namespace velmo
