#include "platform/Platform.h"

namespace platform {

IPlatform& NativePlatform(); // defined by the build's implementation

namespace {
IPlatform* current = nullptr;
}

IPlatform& Platform()
{
    return current ? *current : NativePlatform();
}

void SetPlatform(IPlatform* replacement)
{
    current = replacement;
}

} // namespace platform
