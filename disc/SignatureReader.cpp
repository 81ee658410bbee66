// A program's signature, read from its own certificate table (disc/Authenticode.h), the same on
// every system.
#include "disc/Authenticode.h"
#include "disc/Signature.h"
#include "project/Streams.h"

#include <algorithm>
#include <exception>
#include <optional>

namespace velmo {

// Exceptions derived from std::exception do not leave this function: their text becomes `Problem`,
// and the other fields keep their defaults.
TSignatureInfo ReadSignature(const std::string& program)
{
    try {
        // Held in an optional so that `Rewind` can close the stream and open a new one in its
        // place.
        std::optional<TFileStream> file(std::in_place, program, TFileStream::Mode::Read);
        TProgramBytes bytes;
        bytes.Size = file->Remaining();
        // Asks for no more than remains, so the end of the file gives a short count, then 0.
        bytes.Read = [&file](void* buffer, std::size_t count) {
            const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(count, file->Remaining()));
            file->ReadBuffer(buffer, n);
            return n;
        };
        // False when the reopened file has another size than at first.
        bytes.Rewind = [&] {
            file.reset();
            file.emplace(program, TFileStream::Mode::Read);
            return file->Remaining() == bytes.Size;
        };
        return ReadAuthenticode(bytes);
    } catch (const std::exception& error) {
        TSignatureInfo info;
        info.Problem = error.what();
        return info;
    }
}

} // namespace velmo
