#pragma once
// The twelve languages a project can name, their character sets, and the language that matches
// the user's settings.

#include "platform/Platform.h"
#include "project/CodeList.h"

#include <cstdint>
#include <string>

namespace velmo {

struct TLanguageListTag;
using TLanguageList = TCodeList<TLanguageListTag>;

// Display name of a language code; "Unknown" for codes outside 1 to 12.
std::string LanguageName(std::uint8_t code);
// Two-letter code naming the manual files ("uk" for English, "su" for Finnish); "xx" when unknown.
std::string LanguageFileCode(std::uint8_t code);
// The language of the user's settings, always 1 to 12.
std::uint8_t DefaultLanguage(platform::IPlatform& system);
// The mapping behind DefaultLanguage, from a Windows language identifier.
std::uint8_t LanguageFromLangID(std::uint16_t langId);

// The Polish language code, whose texts use the Baltic code page.
constexpr std::uint8_t PolishLanguage = 7;
// Windows character set numbers.
constexpr std::uint8_t DefaultCharset = 1;
constexpr std::uint8_t BalticCharset = 186;
// The character set in which a language's texts are shown: Baltic for Polish, default otherwise.
constexpr std::uint8_t CharsetOfLanguage(std::uint8_t language)
{
    return language == PolishLanguage ? BalticCharset : DefaultCharset;
}

} // namespace velmo
