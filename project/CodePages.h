#pragma once
// The two code pages of the project's 8-bit texts: Windows-1257 (Baltic) for Polish, Windows-1252
// (Western) for everything else. Conversions to Unicode and back are lossless: a byte that the
// code page leaves undefined becomes the private-use character U+F700 + byte (byte 0x81 is U+F781)
// and comes back as that byte. The Qt windows, the Win32 front end and setupdat all convert here.

#include "project/Errors.h"

#include <cstdint>
#include <optional>
#include <string>

namespace velmo {

enum class TCodePage { Western1252, Baltic1257 };

// The code page of the texts of a language entry.
TCodePage CodePageOfLanguage(std::uint8_t language);
// The code page a font's character set shows: Baltic for 186, Western for anything else.
TCodePage CodePageOfCharset(std::uint8_t charset);
// "Windows-1252" or "Windows-1257".
const char* CodePageName(TCodePage codePage);

// The character of one byte, and the byte of one character (none when the page cannot store it).
char32_t CharOfByte(std::uint8_t byte, TCodePage codePage);
std::optional<std::uint8_t> ByteOfChar(char32_t character, TCodePage codePage);

std::string AnsiToUtf8(const std::string& ansi, TCodePage codePage);
std::u16string AnsiToUtf16(const std::string& ansi, TCodePage codePage);

// Fail with ECodePageError when the text is not valid UTF-8 or UTF-16, or holds a character that
// the code page cannot store; the error names that character.
std::string Utf8ToAnsi(const std::string& utf8, TCodePage codePage);
std::string Utf16ToAnsi(const std::u16string& utf16, TCodePage codePage);

// The first character of a text that the code page cannot store; none when it can store them all.
// A malformed sequence counts as a character that cannot be stored (U+FFFD for UTF-8).
std::optional<char32_t> FirstUnstorable(const std::u16string& utf16, TCodePage codePage);
std::optional<char32_t> FirstUnstorable(const std::string& utf8, TCodePage codePage);

// One character as UTF-8.
std::string Utf8Of(char32_t character);
// The character of the UTF-8 sequence at `pos`, which moves past it; none, with `pos` unmoved, for
// bytes that are no well-formed UTF-8 (overlong forms and surrogates included).
std::optional<char32_t> DecodeUtf8(const std::string& text, std::size_t& pos);

// "U+0142".
std::string CodePointName(char32_t character);

class ECodePageError : public EVelmoError {
public:
    using EVelmoError::EVelmoError;
};

} // namespace velmo
