// RSA's public operation against Python's pow(): moduli of whole and partial 32-bit limbs, small
// and usual exponents; and what cannot be a key and a signature.
#include "disc/Rsa.h"

#include <gtest/gtest.h>

#include <string>

namespace velmo {

namespace {

// Turns hex text into raw bytes, two digits at a time, so "010001" becomes the three bytes 01 00
// 01. An odd last digit is dropped without notice, and a pair that does not begin as a number
// makes std::stoi throw, so the hex in the tests has to be whole.
std::string Bytes(const std::string& hex)
{
    std::string bytes;
    // Written as i + 1 < size rather than i < size - 1, because size is unsigned: an empty string
    // would wrap to a huge bound, where this way it simply gives no bytes.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Known answers for signature ^ exponent mod modulus. In 32-bit limbs the moduli take exactly 16
// (512 bits), 33 with only 7 bits used in the top one (1031 = 32 * 32 + 7), and exactly 64 (2048
// bits), so carries and the top limb are tried both full and nearly empty.
TEST(Rsa, RaisesToTheExponentModuloTheModulus)
{
    // Each number is hex with its most significant byte first. The exponents are 3 and 65537; the
    // latter has only its highest and lowest bits set, with fifteen zero bits between them.
    const struct {
        const char* Modulus;
        const char* Exponent;
        const char* Signature;
        const char* Result;
    } cases[] = {
        {// 512 bits
         "b6f675cc81e74ef5e8e25d940ed904759531985d5d9dc9f81818e811892f902bd23f0824128b2f330c5c7fd0a6a3a450"
         "6513270e269e0d37f2a74de452e6b439",
         "03",
         "a170b33839263059f28c105d1fb17c2390c192cfd3ac94af0f21ddb66cad4a268d116ece1738f7d93d9c172411e20b8f"
         "6b0d549b6f03675a1600a35a099950da",
         "3f9182c21abb29434b3f7420bf7bd7329b0693fb750403bde79fc289e695785a6fe34c37c9f31702d8660adf5d391139"
         "e96ca4b6ef32359ed816d9f3a7f6c5db"},
        {// 1031 bits
         "4618f135d25f557203301850c5a38fd547923a736994e3bf911a61dbe22e44158bae97ba94d0eda82f8f6d05584ef8aa"
         "38922766581e27a1c08a6a63ec24ede6a46b4cb2424a23d5962217beaddbc496cb8e81973e0becd7b03898d190f9ebda"
         "cc0cb1e29c658cda1495e60af593bd04cf0fd630f1f29d0da9953f48f1a09f76b5",
         "010001",
         "39babced2057ee05cde00902c77ebff206867347214cdd2055930d6eaf14f4733f3e7d1bfbc7a2ea20b2f14c942e0531"
         "9acb5c74273f98e2774cbd87ad5c90a9587403e430ec66a78795e761d17731af10506bf2efc6f877186d76b07e881ed1"
         "62ae2eb1547f15052434b9b5df9e7769b10f4205b4907a70c31012f037b64ce424",
         "3ff84227725917facff74c26fe65b21cec41b98c6d894271aed0246cfce3ef147565d74ae81e64a91c4a0b58a773a120"
         "afcb04ec91257c35680fbdfb17b51aecc03383092b15186896934f65ee96020102879f1ca89af7711fb4b8da2a151df9"
         "77843d815017b34dd24b2f6c29a1a5ab792676ace5c58c76c063481588681a55fb"},
        {// 2048 bits
         "9c6539382b0537e65affb2297631a992f0ce583505c6af0758d5563dab2cd31ee315128862c33a4fb774eb5248db40af"
         "72158370d269a9a5ae658f33fe3b890b93f448b3a5aa3c814f426dcbb394fb36bb2d420f0f88080b10a3d6b2aa05e11a"
         "b2715945795e8229451abd81f1d69ed617f5e837d70820fe119a72d174c9df6acc011cdd9474031b7f26144b98289fcd"
         "59a54a7bb1fee08f571242425051c1ccd17f9acae01f5057ca02135e92b1d3f28ede0d7ac3baea9e13deef86ab1031d0"
         "f646e1f40a097c976bf46c697d2caf82eeeacbe226e875555790f82ec1d3fcff2a3af4d46b0a18e8830e07bc1e398f10"
         "12bd4acefaecbd389be4bcfc49b64a09",
         "010001",
         "7afb2c68774b15d7fa529ba3fe3bfada7cf20724d953ee261d87cec31f7296ab7961fd925d39d0a89a2ef80f58ee8571"
         "f4998d7c4093f6dea268aa872607679d6050914a9d33a01c353c631cdfd43f371200339d068739fa9d1de2a05d158a2f"
         "f2ee4e4519f9919c895fd7b326b94c7f9118bb16000f49c81a358ca00d75985d99c94309570dc1951c2442f9298cb3a5"
         "70ccec313571810afc132d0d113db17d30cbc97d0fef792866836886a260cd0b7b45145c1a81682c64e50cad66237a04"
         "65e7e4236472f1a38f2c6ec8cc4169a3ae3a2b7fdfe01893f3aed0b6c7ac1491def88334e647cb8f74e69a5d0dd27a65"
         "bd628881ad1b72dba7abe1c29e1a8ef6",
         "84f5a0e2f9ba1501f8e6b6ed608a4d2c390e443cab6525c859e30d8e72d626152002d660f89ce38bc2f359c6c4fa9f64"
         "1b9caf52afb7293a9854736ac3eca86f849b58fe381422966efe78f610fccdd21754e5f43528b8950c831a5e939cfd5c"
         "c6155ec752600927f425958ef5aff119ca7040e1b42c36fd60179afb9af039f3caa1be7a6eacc338d7723fcbc3c85453"
         "f751bdf35ea0daf28ddb923dc9340984adad1819aaebc26f0ec43cacd99fab6dc8d0d7001e7e8a64271750183fb189a8"
         "98ea13a674681657481adec448f08ceda76660ed357ff484fa8e7fe5094d3a6612f4c5e0ec1cc618c38510d9737bc013"
         "32437665173bac311c94ebf6cbab5e90"},
    };
    for (const auto& c : cases) {
        // The three arguments are all plain byte strings, so the compiler cannot catch a swap: the
        // order is modulus, exponent, signature.
        const auto result = RsaPublic(Bytes(c.Modulus), Bytes(c.Exponent), Bytes(c.Signature));
        // Has to end the test on failure, since the next line dereferences the optional.
        ASSERT_TRUE(result.has_value()) << c.Modulus;
        // Compares whole strings, so the length counts as well as the value: a result with a
        // leading byte dropped or added would fail.
        EXPECT_EQ(*result, Bytes(c.Result)) << c.Modulus;
        // DER's leading zero byte changes nothing.
        EXPECT_EQ(RsaPublic(std::string(1, '\0') + Bytes(c.Modulus), Bytes(c.Exponent), Bytes(c.Signature)), result);
    }
}

// One good key is accepted first, and each later line spoils a single argument of it. Without that
// first check, a function that refused everything would pass too.
TEST(Rsa, RefusesWhatCannotBeAKeyAndASignature)
{
    // 1 + 126 + 1 = 128 bytes. The top byte c7 has its highest bit set, which makes it a full 1024
    // bits, and the last byte 01 makes it odd.
    const std::string modulus = Bytes("c7") + std::string(126, '\x5a') + Bytes("01"); // odd, 1024 bits
    const std::string e = Bytes("010001");
    EXPECT_TRUE(RsaPublic(modulus, e, Bytes("02")).has_value());
    // The boundary case: a signature equal to the modulus is already too large, as it has to be
    // strictly smaller.
    EXPECT_FALSE(RsaPublic(modulus, e, modulus).has_value()) << "a signature not below the modulus";
    // Only the last byte changes, from 01 to 02, so the length and the top bits stay valid and
    // evenness is the one thing left to refuse.
    EXPECT_FALSE(RsaPublic(modulus.substr(0, 127) + Bytes("02"), e, Bytes("02")).has_value()) << "an even modulus";
    // 32 + 1 = 33 bytes, or 264 bits. It is still odd and above the signature 2, so only its size
    // can be the reason; the 512-bit modulus in the test above has to stay accepted.
    EXPECT_FALSE(RsaPublic(modulus.substr(0, 32) + Bytes("01"), e, Bytes("02")).has_value()) << "a tiny modulus";
    EXPECT_FALSE(RsaPublic(modulus, "", Bytes("02")).has_value()) << "no exponent";
}

} // namespace

} // namespace velmo
