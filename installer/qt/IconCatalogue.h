#pragma once
// The icon catalogue: 18 named product icons (names in project/IconNames.h), each with the
// 16 x 16 and 32 x 32 images it was drawn for.

#include <QIcon>
#include <QString>

#include <string>
#include <vector>

namespace velmo {

// The icon of a catalogue entry whose name equals `name` exactly, letter case included; a null
// icon when there is none.
QIcon CatalogueIcon(const std::string& name);
// The drawing of an entry, in the resources.
QString CatalogueIconSource(const std::string& name);
// The image sizes an entry was drawn for (16 and/or 32); empty for an unknown name.
std::vector<int> CatalogueIconSizes(const std::string& name);

} // namespace velmo
