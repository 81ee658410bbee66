/*
 * Builds a QIcon for a catalogue name by rendering its SVG resource at each size that
 * CatalogueIconSizes allows. An unlisted name has no sizes, so nothing is added and the icon stays
 * null.
 */
#include "installer/qt/IconCatalogue.h"

#include "installer/qt/PictureBox.h"
#include "project/IconNames.h"

#include <algorithm>

namespace velmo {

namespace {
bool InCatalogue(const std::string& name)
{
    return std::find(IconNames.begin(), IconNames.end(), name) != IconNames.end();
}
} // namespace

QString CatalogueIconSource(const std::string& name)
{
    // The name is not checked here; any text gives a path, whether or not a resource stands behind
    // it.
    return QStringLiteral(":/pictures/icons/%1.svg").arg(QString::fromStdString(name));
}

std::vector<int> CatalogueIconSizes(const std::string& name)
{
    // This check comes first, so IconNaturalSize is asked only about listed names.
    if (!InCatalogue(name))
        return {};
    if (IconNaturalSize(name) == 16)
        return {16};
    if (name == "Velmo_32" || name == "Velmo_32_2")
        return {32};
    return {16, 32};
}

QIcon CatalogueIcon(const std::string& name)
{
    QIcon icon;
    for (int size : CatalogueIconSizes(name)) {
        // Each image also at twice its size, for high-DPI screens.
        for (qreal ratio : {1.0, 2.0})
            icon.addPixmap(TPictureBox::Render(CatalogueIconSource(name), QSize(size, size), ratio));
    }
    return icon;
}

} // namespace velmo
