// The image writer of a build made without libisofs: the disc folder is published, the image not.
#include "disc/uIsoImage.h"

bool IsoImagesAvailable()
{
    return false;
}

void WriteIsoImage(const TDiscTree&, const std::string&, const std::string&, const TImageEvents&)
{
    throw EPublishError("This build makes no disc images: it was built without libisofs");
}
