// The installer texts of languages 1 to 7. Filled in with the catalogue.
#include "project/uLanguages.h"

std::string InstallerText(std::uint8_t, int)
{
    return {};
}
