// Feeds arbitrary bytes to the signature reader as a program's file. Whatever the bytes, it says
// signed or not, or names what is wrong; it never reads outside the bytes, never loops, and never
// takes more memory than the certificate table's cap.

#include "disc/Authenticode.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

using namespace velmo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TProgramBytes program;
    program.Size = size;
    std::size_t at = 0;
    program.Read = [&](void* buffer, std::size_t count) {
        const std::size_t n = std::min(count, size - at);
        if (n > 0)
            std::memcpy(buffer, data + at, n);
        at += n;
        return n;
    };
    program.Rewind = [&] {
        at = 0;
        return true;
    };
    (void)ReadAuthenticode(program);
    return 0;
}
