/*
 * Raises a signature to a public exponent modulo an RSA modulus, all given as big-endian byte
 * strings. RsaPublic strips and checks the numbers, turns them into 32-bit limbs and has
 * TMontgomery do the power, then writes the result back as bytes. The block is returned raw: its
 * padding is not examined here. Numbers that do not fit the limits give no result instead of an
 * exception.
 */
#include "disc/Rsa.h"

#include <cstdint>
#include <vector>

namespace velmo {

namespace {

using TLimbs = std::vector<std::uint32_t>; // least significant first

// Makes the length a measure of size, as RsaPublic's limits need; zero becomes the empty string.
std::string WithoutLeadingZeros(const std::string& bytes)
{
    const auto first = bytes.find_first_not_of('\0');
    return first == std::string::npos ? std::string() : bytes.substr(first);
}

// `count` must be at least the byte count divided by 4, rounded up, or the write runs past the
// end. Bytes 01 02 03 04 05 with count 2 give limbs 02030405 and 00000001.
TLimbs LimbsOf(const std::string& bytes, std::size_t count)
{
    TLimbs limbs(count, 0);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[bytes.size() - 1 - i]);
        limbs[i / 4] |= std::uint32_t{byte} << (8 * (i % 4));
    }
    return limbs;
}

// a >= b, both of the same length.
bool NotBelow(const TLimbs& a, const TLimbs& b)
{
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i])
            return a[i] > b[i];
    return true;
}

// a -= b, both of the same length; the borrow out is dropped (the caller knows a >= b, or that a
// carried a limb beyond).
void Subtract(TLimbs& a, const TLimbs& b)
{
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // When the limb is too small the 64-bit difference wraps, which sets bit 32: 0 - 1 leaves
        // ffffffff and a borrow of 1.
        const std::uint64_t difference = std::uint64_t{a[i]} - b[i] - borrow;
        a[i] = static_cast<std::uint32_t>(difference);
        borrow = (difference >> 32) & 1;
    }
}

// Arithmetic modulo an odd n. Operands of Multiply have as many limbs as n and lie below it.
class TMontgomery {
public:
    explicit TMontgomery(TLimbs modulus) : n(std::move(modulus))
    {
        // -n^-1 modulo 2^32, by Newton's iteration (n is odd).
        std::uint32_t inverse = 1;
        // 1 is right in the lowest bit, and each round doubles the right bits: 2, 4, 8, 16, 32.
        for (int i = 0; i < 5; ++i)
            inverse *= 2 - n[0] * inverse;
        n0 = static_cast<std::uint32_t>(0 - inverse);
        // R^2 mod n, R = 2^(32 * limbs): 1 doubled 2 * 32 * limbs times, reduced each time.
        r2.assign(n.size(), 0);
        r2[0] = 1;
        for (std::size_t i = 0; i < 64 * n.size(); ++i) {
            std::uint32_t carry = 0;
            for (auto& limb : r2) {
                const std::uint32_t next = limb >> 31;
                limb = limb << 1 | carry;
                carry = next;
            }
            // r2 was below n, so its double is below 2n and one subtraction is enough.
            if (carry || NotBelow(r2, n))
                Subtract(r2, n);
        }
    }

    // a * b / R mod n (coarsely integrated operand scanning).
    TLimbs Multiply(const TLimbs& a, const TLimbs& b) const
    {
        const std::size_t s = n.size();
        std::vector<std::uint64_t> t(s + 2, 0);
        for (std::size_t i = 0; i < s; ++i) {
            std::uint64_t carry = 0;
            for (std::size_t j = 0; j < s; ++j) {
                const std::uint64_t sum = t[j] + std::uint64_t{a[j]} * b[i] + carry;
                t[j] = sum & 0xffffffff;
                carry = sum >> 32;
            }
            std::uint64_t sum = t[s] + carry;
            t[s] = sum & 0xffffffff;
            t[s + 1] = sum >> 32;
            // m makes the lowest limb of t + m * n zero, so the sum can move down one limb without
            // loss; s such rounds divide by R.
            const auto m = static_cast<std::uint32_t>(t[0] * n0);
            carry = (t[0] + std::uint64_t{m} * n[0]) >> 32;
            for (std::size_t j = 1; j < s; ++j) {
                sum = t[j] + std::uint64_t{m} * n[j] + carry;
                t[j - 1] = sum & 0xffffffff;
                carry = sum >> 32;
            }
            sum = t[s] + carry;
            t[s - 1] = sum & 0xffffffff;
            t[s] = t[s + 1] + (sum >> 32);
        }
        TLimbs result(s);
        for (std::size_t i = 0; i < s; ++i)
            result[i] = static_cast<std::uint32_t>(t[i]);
        // With both operands below n, the sum is below 2n here.
        if (t[s] != 0 || NotBelow(result, n))
            Subtract(result, n);
        return result;
    }

    TLimbs Power(const TLimbs& base, const std::string& exponent) const
    {
        const TLimbs x = Multiply(base, r2); // into Montgomery form
        TLimbs one(n.size(), 0);
        one[0] = 1;
        TLimbs result = Multiply(one, r2);
        // Square and multiply from the top bit: 65537, bytes 01 00 01, takes 24 squarings and 2
        // multiplications by x.
        for (char byte : exponent)
            for (int bit = 7; bit >= 0; --bit) {
                result = Multiply(result, result);
                if ((static_cast<std::uint8_t>(byte) >> bit) & 1)
                    result = Multiply(result, x);
            }
        return Multiply(result, one); // out of it
    }

private:
    TLimbs n;
    std::uint32_t n0 = 0;
    TLimbs r2;
};

} // namespace

std::optional<std::string> RsaPublic(const std::string& modulus, const std::string& exponent,
                                     const std::string& signature)
{
    const std::string n = WithoutLeadingZeros(modulus);
    const std::string e = WithoutLeadingZeros(exponent);
    const std::string s = WithoutLeadingZeros(signature);
    // An even modulus has no inverse modulo 2^32. The length limits also keep s within the limbs
    // and bound the work of Power.
    if (n.size() < 64 || n.size() > 2048 || (static_cast<std::uint8_t>(n.back()) & 1) == 0 || e.empty() ||
        e.size() > n.size() || s.size() > n.size())
        return std::nullopt;
    const std::size_t limbs = (n.size() + 3) / 4;
    const TMontgomery montgomery(LimbsOf(n, limbs));
    const TLimbs value = LimbsOf(s, limbs);
    if (NotBelow(value, LimbsOf(n, limbs)))
        return std::nullopt;
    const TLimbs result = montgomery.Power(value, e);
    // Keeps the modulus's length, so a small result has zero bytes in front.
    std::string bytes(n.size(), '\0');
    for (std::size_t i = 0; i < n.size(); ++i)
        bytes[n.size() - 1 - i] = static_cast<char>(result[i / 4] >> (8 * (i % 4)));
    return bytes;
}

} // namespace velmo
