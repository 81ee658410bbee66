#pragma once
// SHA-1 and SHA-2 (256, 384, 512), fed piece by piece: the digests a program's Authenticode
// signature names, and the one the download program checks every unpacked file with.
// (Neither needs anything else of a cryptography library.)

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace velmo {

class TDigest {
public:
    enum class TKind { Sha1, Sha256, Sha384, Sha512 };
    explicit TDigest(TKind kind);
    void Add(const void* data, std::size_t size);
    // The digest's bytes; the object takes nothing more after.
    std::string Finish();

private:
    void Block(const std::uint8_t* block);
    void Block64(const std::uint8_t* block);
    bool Wide() const { return kind == TKind::Sha384 || kind == TKind::Sha512; }
    std::size_t BlockSize() const { return Wide() ? 128 : 64; }
    TKind kind;
    std::array<std::uint32_t, 8> state{};
    std::array<std::uint64_t, 8> state64{}; // SHA-384 and SHA-512
    std::array<std::uint8_t, 128> pending{};
    std::size_t pendingSize = 0;
    std::uint64_t total = 0;
};

} // namespace velmo
