#pragma once
// Conversion of the file's 8-bit texts to UTF-8 and back, by the Windows code page of their
// language: 1257 (Baltic) for Polish, 1252 (Western) for everything else. Lossless both ways:
// a byte that the code page leaves undefined becomes the private-use character U+F700 + byte
// (byte 0x81 is U+F781) and comes back as that byte.

#include <cstdint>
#include <stdexcept>
#include <string>

enum class TCodePage { Western1252, Baltic1257 };

// The code page of the texts of a language entry.
TCodePage CodePageOfLanguage(std::uint8_t language);

std::string AnsiToUtf8(const std::string& ansi, TCodePage codePage);

// Fails with ECodePageError when the text is not valid UTF-8 or holds a character that the code
// page cannot store.
std::string Utf8ToAnsi(const std::string& utf8, TCodePage codePage);

class ECodePageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
