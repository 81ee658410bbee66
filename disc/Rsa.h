#pragma once
// RSA's public operation, enough to verify a PKCS#1 v1.5 signature: the signature raised to the
// public exponent modulo the modulus, by Montgomery multiplication. Numbers are big-endian bytes,
// as DER's INTEGERs hold them (a leading zero byte allowed).

#include <optional>
#include <string>

namespace velmo {

// The signature's value raised to `exponent` modulo `modulus`, as many bytes as the modulus has;
// nothing when the numbers cannot be a key and a signature (an even or tiny modulus, a signature
// not below the modulus, a key of more than 16384 bits).
std::optional<std::string> RsaPublic(const std::string& modulus, const std::string& exponent,
                                     const std::string& signature);

} // namespace velmo
