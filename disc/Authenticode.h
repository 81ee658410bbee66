#pragma once
// A Windows program's Authenticode signature, read without outside tools: the certificate table
// of the PE file, the PKCS#7 signature in it (who signed, the certificate's last day), and whether
// the file still has the digest the signature names (SHA-1 or SHA-2), and whether the signer's RSA
// signature over that digest is the certificate's: a signature someone else made fails. Whether
// Windows trusts the certificate (its chain, its revocation) is Windows' own check.

#include "disc/Signature.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace velmo {

// The program's bytes, read from the start to the end in pieces.
struct TProgramBytes {
    std::uint64_t Size = 0;
    // Reads up to `count` bytes into `buffer`; the count read, 0 at the end or on a failure.
    std::function<std::size_t(void* buffer, std::size_t count)> Read;
    // Starts reading from the start again (a wider digest than the usual two takes a second
    // pass); false when it cannot.
    std::function<bool()> Rewind;
};

// What the program's signature says; `problem` names a damaged or unreadable one.
TSignatureInfo ReadAuthenticode(const TProgramBytes& program);

// The most a certificate table may hold: far above a chain of certificates and a countersignature.
constexpr std::uint32_t MaxCertificateTable = 16u << 20;

} // namespace velmo
