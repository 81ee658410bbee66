#pragma once
// SHA-1 and SHA-256, fed piece by piece: the digests a program's Authenticode signature names.
// (A signature's check needs nothing else of a cryptography library.)

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class TDigest {
public:
    enum class TKind { Sha1, Sha256 };
    explicit TDigest(TKind kind);
    void Add(const void* data, std::size_t size);
    // The digest's bytes; the object takes nothing more after.
    std::string Finish();

private:
    void Block(const std::uint8_t* block);
    TKind kind;
    std::array<std::uint32_t, 8> state{};
    std::array<std::uint8_t, 64> pending{};
    std::size_t pendingSize = 0;
    std::uint64_t total = 0;
};
