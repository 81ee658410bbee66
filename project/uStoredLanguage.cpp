#include "project/uStoredLanguage.h"

#include "platform/Platform.h"

namespace {

using platform::RegistryResult;
using platform::RegistryRoot;

const std::string LanguageKey = "Software\\Velmo\\SoftwareInstaller";
const std::string LanguageValue = "Language";

// Machine-wide first; a user who may not write there keeps the value under his own settings.
constexpr RegistryRoot Roots[] = {RegistryRoot::LocalMachine, RegistryRoot::CurrentUser};

bool WriteUnder(RegistryRoot root, std::uint32_t value)
{
    auto& system = platform::Platform();
    return system.OpenKey(root, LanguageKey, true) == RegistryResult::Ok &&
           system.WriteDword(root, LanguageKey, LanguageValue, value) == RegistryResult::Ok;
}

} // namespace

std::optional<std::int32_t> ReadStoredLanguage()
{
    for (RegistryRoot root : Roots) {
        std::uint32_t value = 0;
        if (platform::Platform().ReadDword(root, LanguageKey, LanguageValue, value) == RegistryResult::Ok)
            return static_cast<std::int32_t>(value);
    }
    return std::nullopt;
}

void WriteStoredLanguage(std::int32_t row)
{
    // Failing both places loses only the remembered choice, so it is not reported.
    for (RegistryRoot root : Roots)
        if (WriteUnder(root, static_cast<std::uint32_t>(row)))
            return;
}

void DeleteStoredLanguage()
{
    for (RegistryRoot root : Roots)
        platform::Platform().DeleteValue(root, LanguageKey, LanguageValue);
}
