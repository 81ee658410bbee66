/*
 * Looks up icon names and pictures by their position in IconNames, counted from 0; a position
 * outside the list gives an empty name or a null icon instead of reading past the end.
 */
#include "designer/qt/IconBox.h"

#include "installer/qt/IconCatalogue.h"
#include "project/IconNames.h"

#include <string>

namespace velmo {

int IconBoxCount()
{
    return static_cast<int>(IconNames.size());
}

QString IconBoxName(int position)
{
    if (position < 0 || position >= IconBoxCount())
        return QString();
    const auto name = IconNames[static_cast<std::size_t>(position)];
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QIcon IconBoxPicture(int position)
{
    if (position < 0 || position >= IconBoxCount())
        return QIcon();
    return CatalogueIcon(std::string(IconNames[static_cast<std::size_t>(position)]));
}

} // namespace velmo
