/*
 * Derives a Windows language identifier from POSIX locale strings: the first non-empty setting is
 * cut down to its language code, which is looked up in a small table with English as the fallback.
 */
#include "platform/posix/PosixLocale.h"

#include "platform/AsciiText.h"

#include <cstdlib>
#include <string>

namespace velmo {

namespace platform::posix {
namespace {

struct TLanguage {
    const char* Code; // ISO 639-1
    std::uint16_t Primary;
    std::uint16_t Sublanguage;
};

constexpr TLanguage Languages[] = {
    {"de", 0x07, 1}, {"fr", 0x0C, 1}, {"it", 0x10, 1}, {"es", 0x0A, 1}, {"nl", 0x13, 1},
    {"pl", 0x15, 1}, {"pt", 0x16, 1}, {"da", 0x06, 1}, {"sv", 0x1D, 1}, {"nb", 0x14, 1},
    {"no", 0x14, 1}, {"nn", 0x14, 2}, {"fi", 0x0B, 1},
};

constexpr std::uint16_t English = 0x0409;

std::uint16_t LangId(std::uint16_t primary, std::uint16_t sublanguage)
{
    // The primary code fills the low ten bits and the sublanguage sits above them: "nn" gives 2 <<
    // 10 | 0x14 = 0x0814.
    return static_cast<std::uint16_t>(sublanguage << 10 | primary);
}

} // namespace

std::uint16_t LangIdFromLocale(const char* lcAll, const char* lcMessages, const char* lang)
{
    const char* chosen = nullptr;
    for (const char* value : {lcAll, lcMessages, lang}) {
        // An empty variable counts as unset, so the next one decides.
        if (value && *value) {
            chosen = value;
            break;
        }
    }
    if (!chosen)
        return English;
    std::string locale = chosen;
    // Territory, encoding and modifier are cut off; without any of them the whole text is the
    // code.
    const std::string code = LowerCaseAZ(locale.substr(0, locale.find_first_of("_.@")));
    for (const TLanguage& language : Languages)
        if (code == language.Code)
            return LangId(language.Primary, language.Sublanguage);
    return English;
}

std::uint16_t LangIdFromEnvironment()
{
    return LangIdFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

} // namespace platform::posix

} // namespace velmo
