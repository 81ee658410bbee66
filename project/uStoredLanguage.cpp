// Placeholder until the registry rules land with the platform layer.
#include "project/uStoredLanguage.h"

std::optional<std::int32_t> ReadStoredLanguage()
{
    return std::nullopt;
}
void WriteStoredLanguage(std::int32_t) {}
void DeleteStoredLanguage() {}
