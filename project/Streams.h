#pragma once
// Byte streams that the readers and writers of the setup data file work on: an abstract stream,
// a buffered file stream and a memory stream. Reading past the end fails with "Stream read error".

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace velmo {

class TStream {
public:
    virtual ~TStream() = default;

    // Reads exactly `count` bytes or fails with EReadError (bytes before the end are consumed).
    void ReadBuffer(void* buffer, std::size_t count)
    {
        if (count <= static_cast<std::size_t>(windowEnd - windowPos)) {
            if (count > 0)
                std::memcpy(buffer, windowPos, count);
            windowPos += count;
            return;
        }
        ReadBufferSlowly(buffer, count);
    }
    // Writes the bytes; whether they all reached their place is told by Flush (file streams only).
    virtual void WriteBuffer(const void* buffer, std::size_t count) = 0;
    // Bytes left between the position and the end; a count read from the stream never sizes an
    // allocation beyond this.
    virtual std::uint64_t Remaining() const = 0;

    std::int32_t ReadInt32()
    {
        std::uint8_t b[4];
        ReadBuffer(b, 4);
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                                         static_cast<std::uint32_t>(b[2]) << 16 |
                                         static_cast<std::uint32_t>(b[3]) << 24);
    }
    std::uint8_t ReadByte()
    {
        std::uint8_t b;
        ReadBuffer(&b, 1);
        return b;
    }
    void WriteInt32(std::int32_t value);
    void WriteByte(std::uint8_t value);

protected:
    // Reads up to `count` bytes; returns how many were read (fewer only at the end). Called only
    // when the window below lacks bytes.
    virtual std::size_t ReadSome(void* buffer, std::size_t count) = 0;

    // Bytes that a stream holds ready in memory, handed out by ReadBuffer without a virtual call
    // per value; the readers take a few bytes at a time.
    const std::uint8_t* windowPos = nullptr;
    const std::uint8_t* windowEnd = nullptr;

private:
    void ReadBufferSlowly(void* buffer, std::size_t count);
};

// A stream over bytes in memory.
class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::vector<std::uint8_t> bytes) : data(std::move(bytes)) { SetWindow(0); }
    TMemoryStream(const std::uint8_t* bytes, std::size_t size) : data(bytes, bytes + size) { SetWindow(0); }

    // The window is set anew over the copy's own bytes.
    TMemoryStream(const TMemoryStream& other) : TStream(other), data(other.data) { SetWindow(other.Position()); }
    TMemoryStream(TMemoryStream&& other) noexcept { *this = std::move(other); }
    TMemoryStream& operator=(const TMemoryStream& other)
    {
        if (this != &other) {
            data = other.data;
            SetWindow(other.Position());
        }
        return *this;
    }
    TMemoryStream& operator=(TMemoryStream&& other) noexcept
    {
        if (this != &other) {
            std::size_t position = other.Position();
            data = std::move(other.data);
            SetWindow(position);
            other.data.clear();
            other.SetWindow(0);
        }
        return *this;
    }

    void WriteBuffer(const void* buffer, std::size_t count) override;
    std::uint64_t Remaining() const override { return static_cast<std::uint64_t>(windowEnd - windowPos); }

    const std::vector<std::uint8_t>& Bytes() const { return data; }
    std::size_t Position() const { return static_cast<std::size_t>(windowPos - data.data()); }
    void Seek(std::size_t newPosition) { SetWindow(newPosition < data.size() ? newPosition : data.size()); }

protected:
    std::size_t ReadSome(void* buffer, std::size_t count) override;

private:
    // The window always spans the position to the end of the data.
    void SetWindow(std::size_t position)
    {
        windowPos = data.data() + position;
        windowEnd = data.data() + data.size();
    }

    std::vector<std::uint8_t> data;
};

// A buffered stream over a file, opened for reading or created (truncated) for writing.
class TFileStream : public TStream {
public:
    enum class Mode { Read, Create };

    // Fails with EFOpenError when the file cannot be opened.
    TFileStream(const std::string& path, Mode mode);
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    void WriteBuffer(const void* buffer, std::size_t count) override;
    std::uint64_t Remaining() const override;
    // Writes out the buffer; false when any write so far failed (a full disk, say).
    bool Flush();

protected:
    std::size_t ReadSome(void* buffer, std::size_t count) override;

private:
    int fd = -1;
    Mode mode;
    std::vector<std::uint8_t> buffer;
    std::size_t bufferPos = 0; // read: next byte in buffer; write: bytes held
    std::size_t bufferEnd = 0; // read: bytes held in buffer
    std::uint64_t fileSize = 0;
    std::uint64_t consumed = 0; // read: bytes handed out so far
    bool writeFailed = false;
};

} // namespace velmo
