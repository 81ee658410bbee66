#include "platform/Platform.h"

namespace velmo {

namespace platform {

IPlatform& NativePlatform(); // defined by the build's implementation

namespace {
IPlatform* current = nullptr;
}

IPlatform& Platform()
{
    return current ? *current : NativePlatform();
}

std::string IPlatform::RestartCommandLine()
{
    // Quoted, so that a path with blanks starts this program and nothing else.
    return "\"" + ModuleFileName() + "\"";
}

void SetPlatform(IPlatform* replacement)
{
    current = replacement;
}

} // namespace platform

} // namespace velmo
