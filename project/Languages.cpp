/*
 * Answers questions about a language from one constant table in which a code is the entry's
 * position plus one, so reordering entries changes the meaning of stored codes. Unknown codes get
 * fallback texts, and unmatched Windows identifiers become English.
 */
#include "project/Languages.h"

#include "platform/Platform.h"

#include <array>

namespace velmo {

namespace {

struct LanguageInfo {
    const char* Name; // Windows-1252 bytes
    const char* FileCode;
    std::uint16_t PrimaryLanguage;
};

// Codes 1 to 12.
const std::array<LanguageInfo, 12> languages = {{
    {"English", "uk", 0x09},
    {"Deutsch", "de", 0x07},
    {"Fran\xE7"
     "ais",
     "fr", 0x0C},
    {"Italiano", "it", 0x10},
    {"Espa\xF1ol", "es", 0x0A},
    {"Nederlands", "nl", 0x13},
    {"Polski", "pl", 0x15},
    {"Portugu\xEAs", "pt", 0x16},
    {"Dansk", "da", 0x06},
    {"Svensk", "sv", 0x1D},
    {"Norsk", "no", 0x14},
    {"Suomen", "su", 0x0B},
}};

const LanguageInfo* Find(std::uint8_t code)
{
    return code >= 1 && code <= languages.size() ? &languages[code - 1] : nullptr;
}

} // namespace

std::string LanguageName(std::uint8_t code)
{
    const auto* info = Find(code);
    return info ? info->Name : "Unknown";
}

std::string LanguageFileCode(std::uint8_t code)
{
    const auto* info = Find(code);
    return info ? info->FileCode : "xx";
}

std::uint8_t LanguageFromLangID(std::uint16_t langId)
{
    const std::uint16_t primary = langId & 0x3FF;
    // Starts at the second entry because English is the result when nothing matches. Identifier
    // 0x0415 leaves primary language 0x15, found at index 6, so the result is 7.
    for (std::size_t i = 1; i < languages.size(); ++i)
        if (languages[i].PrimaryLanguage == primary)
            return static_cast<std::uint8_t>(i + 1);
    return 1;
}

std::uint8_t DefaultLanguage(platform::IPlatform& system)
{
    return LanguageFromLangID(system.UserDefaultLangID());
}

} // namespace velmo
