#pragma once
// The icon catalogue as the designer sees it: the names in catalogue order and their pictures.

#include <QIcon>
#include <QString>

int CatalogueIconCount();
QString CatalogueIconName(int position);
// The picture of the icon at `position`; a null icon when there is none.
QIcon CatalogueIcon(int position);
