/*
 * Gives the icon names by their position in IconNames, with an empty name for a position outside
 * the list, and answers every picture request with a null icon.
 */
#include "designer/uCatalogueIcons.h"

#include "project/uIconNames.h"

int CatalogueIconCount()
{
    return static_cast<int>(IconNames.size());
}

QString CatalogueIconName(int position)
{
    if (position < 0 || position >= CatalogueIconCount())
        return QString();
    const auto name = IconNames[static_cast<std::size_t>(position)];
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QIcon CatalogueIcon(int /*position*/)
{
    // The pictures come with the installer window's catalogue.
    return QIcon();
}
