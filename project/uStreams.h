#pragma once
// Byte streams that the readers and writers of the setup data file work on: an abstract stream,
// a buffered file stream and a memory stream. Reading past the end fails with "Stream read error".

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class TStream {
public:
    virtual ~TStream() = default;

    // Reads exactly `count` bytes or fails with EReadError (bytes before the end are consumed).
    void ReadBuffer(void* buffer, std::size_t count);
    // Writes the bytes; whether they all reached their place is told by Flush (file streams only).
    virtual void WriteBuffer(const void* buffer, std::size_t count) = 0;
    // Bytes left between the position and the end; a count read from the stream never sizes an
    // allocation beyond this.
    virtual std::uint64_t Remaining() const = 0;

    std::int32_t ReadInt32();
    std::uint8_t ReadByte();
    void WriteInt32(std::int32_t value);
    void WriteByte(std::uint8_t value);

protected:
    // Reads up to `count` bytes; returns how many were read (fewer only at the end).
    virtual std::size_t ReadSome(void* buffer, std::size_t count) = 0;
};

// A stream over bytes in memory.
class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::vector<std::uint8_t> bytes) : data(std::move(bytes)) {}
    TMemoryStream(const std::uint8_t* bytes, std::size_t size) : data(bytes, bytes + size) {}

    void WriteBuffer(const void* buffer, std::size_t count) override;
    std::uint64_t Remaining() const override { return data.size() - position; }

    const std::vector<std::uint8_t>& Bytes() const { return data; }
    std::size_t Position() const { return position; }
    void Seek(std::size_t newPosition) { position = newPosition < data.size() ? newPosition : data.size(); }

protected:
    std::size_t ReadSome(void* buffer, std::size_t count) override;

private:
    std::vector<std::uint8_t> data;
    std::size_t position = 0;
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
