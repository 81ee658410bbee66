// The digests a signature names, and what the signature reader makes of programs that are no
// program, carry no signature, or carry a damaged one. (Signed programs, intact and changed, are
// read in the signing tests, with osslsigncode's signatures.)
#include "disc/Authenticode.h"
#include "digest/Digest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace velmo {

namespace {

// The bytes are walked as unsigned char because a plain char may be signed: a byte such as 0xda
// would then shift to a negative index into digits. Here it gives 13 and 10, so "da", the high
// half first.
std::string Hex(const std::string& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) {
        hex.push_back(digits[c >> 4]);
        hex.push_back(digits[c & 15]);
    }
    return hex;
}

TEST(Digest, KnownAnswersWhateverThePieces)
{
    // 56 characters. SHA-1 and SHA-256 work in blocks of 64 bytes, and 56 plus the padding byte
    // and the 8-byte length no longer fits in one, so the padding spills into a second block.
    const std::string twoBlocks = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    // Exactly 15625 blocks of 64 bytes, so for SHA-1 and SHA-256 the padding fills a block of its
    // own.
    const std::string million(1000000, 'a');
    const struct {
        TDigest::TKind Kind;
        std::string Message;
        const char* Digest;
    } cases[] = {
        {TDigest::TKind::Sha1, "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {TDigest::TKind::Sha1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {TDigest::TKind::Sha1, twoBlocks, "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {TDigest::TKind::Sha1, million, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {TDigest::TKind::Sha256, "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {TDigest::TKind::Sha256, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {TDigest::TKind::Sha256, twoBlocks, "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {TDigest::TKind::Sha256, million, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        {TDigest::TKind::Sha384, "",
         "38b060a751ac96384cd9327eb1b1e36a21fdb71114be07434c0cc7bf63f6e1da274edebfe76f65fbd51ad2f14898b95b"},
        {TDigest::TKind::Sha384, "abc",
         "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7"},
        {TDigest::TKind::Sha512, "abc",
         "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"},
        // The message's end leaves too little room for the length in its last block.
        {TDigest::TKind::Sha512, std::string(112, 'a'),
         "c01d080efd492776a1c43bd23dd99d0a2e626d481e16782e75d54c2503b5dc32bd05f0f1ba33e568b88fd2d970929b719ecbb152f58f130a407c8830604b70ca"},
        {TDigest::TKind::Sha384, std::string(119, 'a'),
         "c2fbb1911d6889e3db556b482236ab82f3c736f00a22c088641a09fdbbca27e3f1e3b6235bad20aee1ca083c76ac590c"},
        {TDigest::TKind::Sha512, million,
         "e718483d0ce769644e2e42c7bc15b4638e1f98b13b2044285632a803afa973ebde0ff244877ea60a4cb0432ce577c31beb009c5c2c49aa2e4eadb217ad8cc09b"},
    };
    for (const auto& c : cases) {
        // The piece sizes meet the block buffer differently: single bytes, pieces that drift by
        // one byte against a 64-byte block, pieces that fill it exactly, and pieces spanning
        // several blocks with a rest left over. An empty message makes no call to Add at all, so
        // Finish must work on a fresh digest.
        for (std::size_t piece : {std::size_t{1}, std::size_t{63}, std::size_t{64}, std::size_t{1000}}) {
            TDigest digest(c.Kind);
            for (std::size_t at = 0; at < c.Message.size(); at += piece)
                digest.Add(c.Message.data() + at, std::min(piece, c.Message.size() - at));
            EXPECT_EQ(Hex(digest.Finish()), c.Digest) << c.Message.substr(0, 10) << " in pieces of " << piece;
        }
    }
}

// Writes the value low byte first, as PE headers store it: 0x40 becomes 40 00 00 00. It overwrites
// and does not grow the string, so the four bytes from `at` must already exist.
void Put32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
}

// A PE32+ file's headers with 16 data directories, the certificate table's entry at 0xe8, then
// `body`; the table (when given) at the end, which the entry names unless told otherwise.
std::string Program(const std::string& table = "", const std::string& body = std::string(512, 'b'))
{
    // 0x148 is the sum of the headers: 0x40 for the DOS header, 4 for the PE signature, 20 for the
    // file header (the optional header thus starts at 0x58), 112 up to the directories, and 16
    // directories of 8 bytes. The certificate table is directory 4, hence 0xc8 + 4 * 8 = 0xe8.
    std::string bytes(0x148, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    // The DOS header's field at 0x3c says where the PE signature starts.
    Put32(bytes, 0x3c, 0x40);
    std::memcpy(bytes.data() + 0x40, "PE\0\0", 4);
    bytes[0x58] = 0x0b; // PE32+
    bytes[0x59] = 0x02;
    // The number of data directories, which decides whether entry 4 exists at all.
    Put32(bytes, 0x58 + 108, 16);
    bytes += body;
    if (!table.empty()) {
        // The offset must be taken before the table is appended. This entry holds a file offset,
        // not a memory address as the other directories do; with the default body it is 0x148 +
        // 512 = 840.
        Put32(bytes, 0xe8, static_cast<std::uint32_t>(bytes.size()));
        Put32(bytes, 0xec, static_cast<std::uint32_t>(table.size()));
        bytes += table;
    }
    return bytes;
}

// A WIN_CERTIFICATE of type `type` around `content`.
std::string Certificate(const std::string& content, std::uint16_t type = 2)
{
    std::string entry(8, '\0');
    // The length counts the 8-byte header too, so the content "x" gives 9. No padding is added
    // after the content.
    Put32(entry, 0, static_cast<std::uint32_t>(8 + content.size()));
    entry[4] = 0x00;
    entry[5] = 0x02;
    entry[6] = static_cast<char>(type);
    entry[7] = static_cast<char>(type >> 8);
    return entry + content;
}

// Serves `file` from memory through the reader's callbacks. `readable` caps how many bytes can be
// had while Size still reports the full length, which imitates a file that breaks off early.
TSignatureInfo Read(const std::string& file, std::size_t readable = std::string::npos)
{
    TProgramBytes program;
    program.Size = file.size();
    std::size_t at = 0;
    program.Read = [&](void* buffer, std::size_t count) {
        // The smallest of what is asked for, what the file has left and what may still be read; 0
        // means the end. The inner min keeps the unsigned subtraction from wrapping.
        const std::size_t n = std::min({count, file.size() - at, readable - std::min(readable, at)});
        std::memcpy(buffer, file.data() + at, n);
        at += n;
        return n;
    };
    // Both callbacks share `at`, so a rewind makes the next read start at the first byte again,
    // under the same cap.
    program.Rewind = [&] {
        at = 0;
        return true;
    };
    return ReadAuthenticode(program);
}

TEST(Authenticode, ProgramsWithoutASignatureAndDamagedOnes)
{
    std::string fewDirectories = Program();
    // With four directories the numbers run from 0 to 3, so the certificate entry does not count
    // although its bytes are still there.
    Put32(fewDirectories, 0x58 + 108, 4);
    std::string outside = Program(Certificate("x"));
    // The entry claims 1 MiB in a file of 849 bytes.
    Put32(outside, 0xec, 1u << 20);
    std::string huge = Program(Certificate("x"));
    Put32(huge, 0xec, MaxCertificateTable + 1);
    std::string intoHeaders = Program(Certificate("x"));
    // Offset 0x20 with 9 bytes ends well inside the file, so only the overlap with the headers is
    // wrong.
    Put32(intoHeaders, 0xe8, 0x20);
    // 10000 nested sequences, each claiming 65535 bytes of content, while at most 39996 follow
    // even the outermost header.
    std::string deep;
    for (int i = 0; i < 10000; ++i)
        deep += "\x30\x82\xff\xff";
    // Contents with zero bytes are built with an explicit length, since a plain literal would end
    // at the first zero. No row expects a signature, so Problem alone separates an unsigned
    // program ("") from a damaged one.
    const struct {
        const char* What;
        std::string File;
        bool IsSigned;
        const char* Problem; // "" for none
    } cases[] = {
        {"an empty file", "", false, "it is not a Windows program"},
        {"MZ alone", "MZ", false, "it is not a Windows program"},
        {"no PE header", std::string("MZ") + std::string(0x100, '\0'), false, "it is not a Windows program"},
        {"no certificate table", Program(), false, ""},
        {"four data directories", fewDirectories, false, ""},
        {"a table past the end", outside, false, "its certificate table lies outside the file"},
        {"a table too large", huge, false, "its certificate table lies outside the file"},
        {"a table over the headers", intoHeaders, false, "its certificate table lies outside the file"},
        {"an X.509 entry", Program(Certificate(std::string("\x30\x00", 2), 1)), false,
         "its certificate table holds no PKCS#7 signature"},
        {"an empty entry", Program(Certificate("")), false, "its signature is damaged"},
        {"an entry longer than the table", Program(std::string("\xff\xff\x00\x00\x00\x02\x02\x00", 8)), false,
         "its signature is damaged"},
        {"lengths past the end", Program(Certificate(deep)), false, "its signature is damaged"},
        {"an indefinite length", Program(Certificate(std::string("\x30\x80\x06\x00\x00\x00", 6))), false,
         "its signature is damaged"},
        {"another content type", Program(Certificate("\x30\x05\x06\x03\x2a\x03\x04")), false,
         "its signature is damaged"},
    };
    for (const auto& c : cases) {
        const TSignatureInfo info = Read(c.File);
        EXPECT_EQ(info.IsSigned, c.IsSigned) << c.What;
        EXPECT_EQ(info.Problem, c.Problem) << c.What;
    }
    // A file that ends before its size.
    EXPECT_EQ(Read(Program(Certificate("x")), 600).Problem, "it cannot be read to its end");
    // The reading stops before the field at 0x3c. The expected problem is the failed read, unlike
    // "MZ alone", whose size really is 2 bytes.
    EXPECT_EQ(Read(Program(), 16).Problem, "it cannot be read to its end");
}

} // namespace

} // namespace velmo
