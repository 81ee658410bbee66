#pragma once
// The icon catalogue as the designer sees it: the names in catalogue order and their pictures.

#include <QIcon>
#include <QString>

namespace velmo {

int IconBoxCount();
QString IconBoxName(int position);
// The picture of the icon at `position`; a null icon when there is none.
QIcon IconBoxPicture(int position);

} // namespace velmo
