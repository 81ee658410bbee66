/*
 * Computes SHA-1, SHA-256, SHA-384 and SHA-512 over data that arrives in pieces of any size. The
 * constructor sets the start values for the kind, Add gathers bytes in a pending block and mixes
 * each full block into the state, and Finish pads the message through Add and writes the state out
 * as bytes. SHA-1 and SHA-256 work on 64-byte blocks and 32-bit words in Block, the two wide kinds
 * on 128-byte blocks and 64-bit words in Block64. An object serves one message, since Finish
 * changes the state and does not reset it.
 */
#include "digest/Digest.h"

#include <algorithm>
#include <cstring>

namespace velmo {

namespace {

// n must be 1 to 31: with 0 the other shift would be by 32, which is undefined for a 32-bit value.
std::uint32_t Rotl(std::uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}

std::uint32_t Rotr(std::uint32_t x, int n)
{
    return (x >> n) | (x << (32 - n));
}

// Puts the word together byte by byte, so neither the machine's byte order nor the pointer's
// alignment matters: 01 02 03 04 gives 0x01020304. The casts come before the shifts because a byte
// promotes to signed int, which a high byte shifted by 24 would overflow.
std::uint32_t BigEndian32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// One constant per round of SHA-256, used in order; a changed or swapped entry would alter every
// digest.
constexpr std::uint32_t Sha256Rounds[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// As Rotr, with n from 1 to 63.
std::uint64_t Rotr64(std::uint64_t x, int n)
{
    return (x >> n) | (x << (64 - n));
}

std::uint64_t BigEndian64(const std::uint8_t* p)
{
    return static_cast<std::uint64_t>(BigEndian32(p)) << 32 | BigEndian32(p + 4);
}

// One constant per round for both wide kinds, which differ in their start values and in the length
// of their output.
constexpr std::uint64_t Sha512Rounds[80] = {
    0x428a2f98d728ae22, 0x7137449123ef65cd, 0xb5c0fbcfec4d3b2f, 0xe9b5dba58189dbbc, 0x3956c25bf348b538,
    0x59f111f1b605d019, 0x923f82a4af194f9b, 0xab1c5ed5da6d8118, 0xd807aa98a3030242, 0x12835b0145706fbe,
    0x243185be4ee4b28c, 0x550c7dc3d5ffb4e2, 0x72be5d74f27b896f, 0x80deb1fe3b1696b1, 0x9bdc06a725c71235,
    0xc19bf174cf692694, 0xe49b69c19ef14ad2, 0xefbe4786384f25e3, 0x0fc19dc68b8cd5b5, 0x240ca1cc77ac9c65,
    0x2de92c6f592b0275, 0x4a7484aa6ea6e483, 0x5cb0a9dcbd41fbd4, 0x76f988da831153b5, 0x983e5152ee66dfab,
    0xa831c66d2db43210, 0xb00327c898fb213f, 0xbf597fc7beef0ee4, 0xc6e00bf33da88fc2, 0xd5a79147930aa725,
    0x06ca6351e003826f, 0x142929670a0e6e70, 0x27b70a8546d22ffc, 0x2e1b21385c26c926, 0x4d2c6dfc5ac42aed,
    0x53380d139d95b3df, 0x650a73548baf63de, 0x766a0abb3c77b2a8, 0x81c2c92e47edaee6, 0x92722c851482353b,
    0xa2bfe8a14cf10364, 0xa81a664bbc423001, 0xc24b8b70d0f89791, 0xc76c51a30654be30, 0xd192e819d6ef5218,
    0xd69906245565a910, 0xf40e35855771202a, 0x106aa07032bbd1b8, 0x19a4c116b8d2d0c8, 0x1e376c085141ab53,
    0x2748774cdf8eeb99, 0x34b0bcb5e19b48a8, 0x391c0cb3c5c95a63, 0x4ed8aa4ae3418acb, 0x5b9cca4f7763e373,
    0x682e6ff3d6b2b8a3, 0x748f82ee5defb2fc, 0x78a5636f43172f60, 0x84c87814a1f0ab72, 0x8cc702081a6439ec,
    0x90befffa23631e28, 0xa4506cebde82bde9, 0xbef9a3f7b2c67915, 0xc67178f2e372532b, 0xca273eceea26619c,
    0xd186b8c721c0c207, 0xeada7dd6cde0eb1e, 0xf57d4f7fee6ed178, 0x06f067aa72176fba, 0x0a637dc5a2c898a6,
    0x113f9804bef90dae, 0x1b710b35131c471b, 0x28db77f523047d84, 0x32caab7b40c72493, 0x3c9ebe0a15c9bebc,
    0x431d67c49c100d4c, 0x4cc5d4becb3e42b6, 0x597f299cfc657e2a, 0x5fcb6fab3ad6faec, 0x6c44198c4a475817};

} // namespace

// Sets just the state array that the kind uses; the other stays zero. SHA-1 has five words, so the
// last three of its eight are unused.
TDigest::TDigest(TKind kind) : kind(kind)
{
    if (kind == TKind::Sha384)
        state64 = {0xcbbb9d5dc1059ed8, 0x629a292a367cd507, 0x9159015a3070dd17, 0x152fecd8f70e5939,
                   0x67332667ffc00b31, 0x8eb44a8768581511, 0xdb0c2e0d64f98fa7, 0x47b5481dbefa4fa4};
    else if (kind == TKind::Sha512)
        state64 = {0x6a09e667f3bcc908, 0xbb67ae8584caa73b, 0x3c6ef372fe94f82b, 0xa54ff53a5f1d36f1,
                   0x510e527fade682d1, 0x9b05688c2b3e6c1f, 0x1f83d9abfb41bd6b, 0x5be0cd19137e2179};
    else if (kind == TKind::Sha1)
        state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476, 0xc3d2e1f0, 0, 0, 0};
    else
        state = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
}

// Mixes one block of exactly 64 bytes into state, for SHA-1 in the first half and for SHA-256
// after it. Sums wrap modulo 2^32, as the algorithms require, which is why the words are unsigned.
void TDigest::Block(const std::uint8_t* block)
{
    if (kind == TKind::Sha1) {
        std::uint32_t w[80];
        for (int i = 0; i < 16; ++i)
            w[i] = BigEndian32(block + 4 * i);
        // Stretches the 16 words of the block to one per round; w[16] comes from w[13], w[8], w[2]
        // and w[0].
        for (int i = 16; i < 80; ++i)
            w[i] = Rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
        std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
        for (int i = 0; i < 80; ++i) {
            std::uint32_t f = 0, k = 0;
            if (i < 20) {
                f = (b & c) | (~b & d);
                k = 0x5a827999;
            } else if (i < 40) {
                f = b ^ c ^ d;
                k = 0x6ed9eba1;
            } else if (i < 60) {
                f = (b & c) | (b & d) | (c & d);
                k = 0x8f1bbcdc;
            } else {
                f = b ^ c ^ d;
                k = 0xca62c1d6;
            }
            // Computed before the shifting below, while all five words still have their old
            // values. The moves then run from e up to a, so that none is overwritten before it is
            // copied.
            const std::uint32_t next = Rotl(a, 5) + f + e + k + w[i];
            e = d;
            d = c;
            c = Rotl(b, 30);
            b = a;
            a = next;
        }
        // The block's result is added to the state before it, not put in its place, which chains
        // the blocks together.
        state[0] += a;
        state[1] += b;
        state[2] += c;
        state[3] += d;
        state[4] += e;
        return;
    }
    std::uint32_t w[64];
    for (int i = 0; i < 16; ++i)
        w[i] = BigEndian32(block + 4 * i);
    // w[16] is made from w[0], w[1], w[9] and w[14]. The last step of s0 and s1 is a plain shift,
    // not a rotation.
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::array<std::uint32_t, 8> v = state;
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t s1 = Rotr(v[4], 6) ^ Rotr(v[4], 11) ^ Rotr(v[4], 25);
        // Bit by bit, v[4] selects: where it is 1 the bit of v[5] is taken, where it is 0 that of
        // v[6].
        const std::uint32_t choice = (v[4] & v[5]) ^ (~v[4] & v[6]);
        const std::uint32_t t1 = v[7] + s1 + choice + Sha256Rounds[i] + w[i];
        const std::uint32_t s0 = Rotr(v[0], 2) ^ Rotr(v[0], 13) ^ Rotr(v[0], 22);
        // Each bit is the value that at least two of the three words have: 1, 1, 0 gives 1.
        const std::uint32_t majority = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
        const std::uint32_t t2 = s0 + majority;
        // The new array is complete before it is assigned, so each entry reads the old values. The
        // words move one place down, with t1 added on the way from v[3] to v[4].
        v = {t1 + t2, v[0], v[1], v[2], v[3] + t1, v[4], v[5], v[6]};
    }
    for (int i = 0; i < 8; ++i)
        state[i] += v[i];
}

// The 64-bit counterpart of SHA-256's half of Block: 128 bytes, 80 rounds, and other rotation
// distances.
void TDigest::Block64(const std::uint8_t* block)
{
    std::uint64_t w[80];
    for (int i = 0; i < 16; ++i)
        w[i] = BigEndian64(block + 8 * i);
    for (int i = 16; i < 80; ++i) {
        const std::uint64_t s0 = Rotr64(w[i - 15], 1) ^ Rotr64(w[i - 15], 8) ^ (w[i - 15] >> 7);
        const std::uint64_t s1 = Rotr64(w[i - 2], 19) ^ Rotr64(w[i - 2], 61) ^ (w[i - 2] >> 6);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::array<std::uint64_t, 8> v = state64;
    for (int i = 0; i < 80; ++i) {
        const std::uint64_t s1 = Rotr64(v[4], 14) ^ Rotr64(v[4], 18) ^ Rotr64(v[4], 41);
        const std::uint64_t choice = (v[4] & v[5]) ^ (~v[4] & v[6]);
        const std::uint64_t t1 = v[7] + s1 + choice + Sha512Rounds[i] + w[i];
        const std::uint64_t s0 = Rotr64(v[0], 28) ^ Rotr64(v[0], 34) ^ Rotr64(v[0], 39);
        const std::uint64_t majority = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
        v = {t1 + s0 + majority, v[0], v[1], v[2], v[3] + t1, v[4], v[5], v[6]};
    }
    for (int i = 0; i < 8; ++i)
        state64[i] += v[i];
}

// Takes any size, zero included, and cuts it at block boundaries. For SHA-256, 100 bytes fill and
// process one block and leave 36 pending for the next call.
void TDigest::Add(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    total += size;
    while (size > 0) {
        // pendingSize is below BlockSize() here, as a full block is processed at once, so take is
        // at least 1 and the loop ends.
        const std::size_t take = std::min(size, BlockSize() - pendingSize);
        std::memcpy(pending.data() + pendingSize, bytes, take);
        pendingSize += take;
        bytes += take;
        size -= take;
        if (pendingSize == BlockSize()) {
            if (Wide())
                Block64(pending.data());
            else
                Block(pending.data());
            pendingSize = 0;
        }
    }
}

// Pads with a 0x80 byte, zeros and the message's length in bits, so that the last block is full
// and processed. The result is raw bytes, not hexadecimal text, and may contain zero bytes.
std::string TDigest::Finish()
{
    // Taken before the padding, because Add counts the padding bytes in total as well.
    const std::uint64_t bits = total * 8;
    const std::uint8_t one = 0x80;
    Add(&one, 1);
    const std::uint8_t zero = 0;
    // The length in the block's last 8 bytes; the wide kinds keep 16, whose first 8 stay zero.
    const std::size_t lengthBytes = Wide() ? 16 : 8;
    // For a 3-byte message in SHA-256, 0x80 makes 4 pending and 52 zeros bring it to 56. With 60
    // bytes there are 61 pending, so the zeros first complete that block, Add processes it, and 56
    // more go into the next one.
    while (pendingSize != BlockSize() - lengthBytes)
        Add(&zero, 1);
    for (std::size_t i = 8; i < lengthBytes; ++i)
        Add(&zero, 1);
    std::uint8_t length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    // Fills the block exactly, so Add processes it and the state read below is final.
    Add(length, 8);
    std::string digest;
    if (Wide()) {
        // SHA-384 gives out six of its eight words, 48 bytes; SHA-512 gives all 64. The highest
        // byte of each word comes first.
        const int words = kind == TKind::Sha384 ? 6 : 8;
        for (int i = 0; i < words; ++i)
            for (int shift = 56; shift >= 0; shift -= 8)
                digest.push_back(static_cast<char>(state64[static_cast<std::size_t>(i)] >> shift));
        return digest;
    }
    // Five words make SHA-1's 20 bytes, eight make SHA-256's 32.
    const int words = kind == TKind::Sha1 ? 5 : 8;
    for (int i = 0; i < words; ++i)
        for (int shift = 24; shift >= 0; shift -= 8)
            digest.push_back(static_cast<char>(state[static_cast<std::size_t>(i)] >> shift));
    return digest;
}

} // namespace velmo
