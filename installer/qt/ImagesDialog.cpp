/*
 * Fills a dialog with five pictures in one column, each named after its component and loaded from
 * the resource of that same name.
 */
#include "installer/qt/ImagesDialog.h"

#include "installer/qt/PictureBox.h"

namespace velmo {

namespace {
TPictureBox* AddPicture(QWidget* parent, const char* name, int top)
{
    auto* picture = new TPictureBox(parent);
    picture->setObjectName(QString::fromLatin1(name));
    picture->SetSource(TfrmImages::Source(name));
    // The size comes from the picture, so the source must be set first.
    picture->SizeToPicture();
    picture->move(8, top);
    return picture;
}
} // namespace

TfrmImages::TfrmImages(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImages"));
    imOff = AddPicture(this, "imOff", 8);
    imOn = AddPicture(this, "imOn", 48);
    imOffGreen = AddPicture(this, "imOffGreen", 88);
    imOnGreen = AddPicture(this, "imOnGreen", 128);
    Image1 = AddPicture(this, "Image1", 168);
}

// Static, so no dialog is needed: "imOn" gives ":/pictures/imOn.svg".
QString TfrmImages::Source(const char* componentName)
{
    return QStringLiteral(":/pictures/%1.svg").arg(QString::fromLatin1(componentName));
}

} // namespace velmo
