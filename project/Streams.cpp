/*
 * Implements the byte streams under the project format. Small reads are served inline from a
 * memory window, and the slow path here loops over ReadSome when the window falls short. The
 * memory stream keeps its window over its own bytes and must set it anew after each write; the
 * file stream leaves the window empty and works through one 64 KiB buffer, used for reading or for
 * writing but not both. Write errors are remembered and reported by Flush.
 */
#include "project/Streams.h"

#include "platform/FileOps.h"
#include "project/Errors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#endif

namespace velmo {

namespace {
constexpr std::size_t BufferSize = 64 * 1024;
}

// ReadSome may return less than asked, so the loop goes on until the count is met. Zero means that
// nothing more can come; the bytes already copied stay consumed.
void TStream::ReadBufferSlowly(void* buffer, std::size_t count)
{
    auto* out = static_cast<std::uint8_t*>(buffer);
    while (count > 0) {
        std::size_t n = ReadSome(out, count);
        if (n == 0)
            throw EReadError();
        out += n;
        count -= n;
    }
}

// The lowest byte goes first, on any machine: 258 is written as 2, 1, 0, 0, which ReadInt32 puts
// together again.
void TStream::WriteInt32(std::int32_t value)
{
    auto u = static_cast<std::uint32_t>(value);
    std::uint8_t b[4] = {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                         static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
    WriteBuffer(b, 4);
}

void TStream::WriteByte(std::uint8_t value)
{
    WriteBuffer(&value, 1);
}

// --- TMemoryStream

void TMemoryStream::WriteBuffer(const void* buffer, std::size_t count)
{
    if (count == 0)
        return; // memcpy must not see the null data of an empty vector
    // Writing starts at the position, not at the end: 4 bytes written at position 2 of 5 replace
    // the last three and extend the data to 6.
    std::size_t position = Position();
    if (position + count > data.size()) {
        // Writers append a few bytes at a time: grow in large steps.
        if (position + count > data.capacity())
            data.reserve(std::max({position + count, 2 * data.capacity(), std::size_t{4096}}));
        data.resize(position + count);
    }
    std::memcpy(data.data() + position, buffer, count);
    // Resizing may have moved the bytes, which leaves the old window pointers dangling until this
    // call.
    SetWindow(position + count);
}

std::size_t TMemoryStream::ReadSome(void* buffer, std::size_t count)
{
    std::size_t n = std::min<std::size_t>(count, static_cast<std::size_t>(windowEnd - windowPos));
    if (n == 0)
        return 0; // memcpy must not see the null data of an empty vector
    std::memcpy(buffer, windowPos, n);
    windowPos += n;
    return n;
}

// --- TFileStream

TFileStream::TFileStream(const std::string& path, Mode openMode) : mode(openMode)
{
    // The path is UTF-8 on every system.
    int error = 0;
    fd = mode == Mode::Read ? platform::fileops::OpenForReading(path, error)
                            : platform::fileops::CreateOrTruncate(path, error);
    if (fd < 0)
        throw EFOpenError(path, std::strerror(error));
    // If the size cannot be told, fileSize stays 0 and Remaining reports 0, though reading still
    // works.
    if (mode == Mode::Read) {
        struct stat st {};
        if (fstat(fd, &st) == 0 && st.st_size > 0)
            fileSize = static_cast<std::uint64_t>(st.st_size);
    }
    buffer.resize(BufferSize);
}

TFileStream::~TFileStream()
{
    // The result is lost here, so a writer that must know whether the bytes arrived has to call
    // Flush itself before destruction.
    if (mode == Mode::Create)
        Flush();
    if (fd >= 0)
        ::close(fd);
}

std::uint64_t TFileStream::Remaining() const
{
    // Counts bytes handed out, not bytes buffered: after 10 bytes of a 100000-byte file it gives
    // 99990. The comparison keeps the unsigned difference from wrapping if the file has grown
    // since it was opened.
    return mode == Mode::Read && fileSize > consumed ? fileSize - consumed : 0;
}

std::size_t TFileStream::ReadSome(void* out, std::size_t count)
{
    if (mode != Mode::Read)
        return 0;
    // Refills only an empty buffer, so a request across its edge comes back short: 4 bytes asked
    // with 1 left returns 1, and ReadBufferSlowly asks again for 3.
    if (bufferPos == bufferEnd) {
        ssize_t n;
        do {
            n = ::read(fd, buffer.data(), buffer.size());
        } while (n < 0 && errno == EINTR);
        // A read error and the end of the file look the same from here on; both end in EReadError.
        if (n <= 0)
            return 0;
        bufferPos = 0;
        bufferEnd = static_cast<std::size_t>(n);
    }
    std::size_t n = std::min(count, bufferEnd - bufferPos);
    std::memcpy(out, buffer.data() + bufferPos, n);
    bufferPos += n;
    consumed += n;
    return n;
}

void TFileStream::WriteBuffer(const void* data, std::size_t count)
{
    // A write to a stream opened for reading is dropped, and Flush then returns false.
    if (mode != Mode::Create) {
        writeFailed = true;
        return;
    }
    const auto* in = static_cast<const std::uint8_t*>(data);
    while (count > 0) {
        // At least 1, because a full buffer is flushed at once and bufferPos is below the buffer's
        // size at the start of each round.
        std::size_t n = std::min(count, buffer.size() - bufferPos);
        std::memcpy(buffer.data() + bufferPos, in, n);
        bufferPos += n;
        in += n;
        count -= n;
        if (bufferPos == buffer.size())
            Flush();
    }
}

bool TFileStream::Flush()
{
    if (mode != Mode::Create)
        return !writeFailed;
    std::size_t done = 0;
    // A write may take only part of the bytes, so `done` carries on from there. Once writeFailed
    // is set, nothing more is written, even by later calls.
    while (done < bufferPos && !writeFailed) {
        ssize_t n = ::write(fd, buffer.data() + done, bufferPos - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            writeFailed = true;
        else
            done += static_cast<std::size_t>(n);
    }
    // Reset after a failure too, dropping the unwritten bytes; otherwise the buffer would stay
    // full and the loop in WriteBuffer would never end.
    bufferPos = 0;
    return !writeFailed;
}

} // namespace velmo
