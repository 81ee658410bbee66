#include "menu/StoredLanguage.h"

#include "platform/Platform.h"

namespace velmo {

namespace {

using platform::RegistryResult;
using platform::RegistryRoot;

const std::string LanguageKey = "Software\\Velmo\\SoftwareInstaller";
const std::string LanguageValue = "Language";

// Machine-wide first; a user who may not write there keeps the value under his own settings.
constexpr RegistryRoot Roots[] = {RegistryRoot::LocalMachine, RegistryRoot::CurrentUser};

bool WriteUnder(platform::IPlatform& system, RegistryRoot root, std::uint32_t value)
{
    return system.OpenKey(root, LanguageKey, true) == RegistryResult::Ok &&
           system.WriteDword(root, LanguageKey, LanguageValue, value) == RegistryResult::Ok;
}

} // namespace

std::optional<std::int32_t> ReadStoredLanguage(platform::IPlatform& system)
{
    for (RegistryRoot root : Roots) {
        std::uint32_t value = 0;
        if (system.ReadDword(root, LanguageKey, LanguageValue, value) == RegistryResult::Ok)
            return static_cast<std::int32_t>(value);
    }
    return std::nullopt;
}

void WriteStoredLanguage(platform::IPlatform& system, std::int32_t row)
{
    // Failing both places loses only the remembered choice, so it is not reported.
    for (RegistryRoot root : Roots)
        if (WriteUnder(system, root, static_cast<std::uint32_t>(row)))
            return;
}

void DeleteStoredLanguage(platform::IPlatform& system)
{
    for (RegistryRoot root : Roots)
        system.DeleteValue(root, LanguageKey, LanguageValue);
}

} // namespace velmo
