/*
 * Builds a dialog that sets only its object name.
 */
#include "installer/fSpecialImage.h"

TfrmImages::TfrmImages(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImages"));
}
