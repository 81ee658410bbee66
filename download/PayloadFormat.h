#pragma once
// What a download program carries after its own bytes: the disc folder it unpacks.
//
//   the program | the files' bytes, one after another, as one zstd frame | the index | the trailer
//
// then zero bytes up to a multiple of 8, so that a signature's table, which follows when the
// program is signed, needs no padding of its own: the signature covers all of it. The index lists
// the folders and files in the order they unpack (a folder before what it holds), each file with
// its size and SHA-256; the trailer says where the frame and the index lie and holds the index's
// SHA-256. Every number is little-endian. Any byte changed anywhere shows: in the trailer's
// numbers, the index's digest, the frame or a file's digest.

#include "project/Errors.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmo {

// A download program that cannot be unpacked as it is: damaged, shortened, or no download program.
class EDownloadError : public EVelmoError {
public:
    using EVelmoError::EVelmoError;
};

struct TPayloadEntry {
    std::string Path; // from the disc's root, '/' between the parts, UTF-8
    bool Folder = false;
    std::uint64_t Size = 0;
    std::string Sha256; // files: 32 bytes
};

struct TPayloadTrailer {
    std::uint64_t DataOffset = 0; // where the zstd frame starts, from the program's first byte
    std::uint64_t DataSize = 0;
    std::uint64_t IndexSize = 0;
    std::string IndexSha256; // 32 bytes
};

constexpr std::size_t PayloadTrailerSize = 16 + 3 * 8 + 32;
// More than this many entries, or an index larger than this, is no disc we made.
constexpr std::size_t MaxPayloadEntries = 1'000'000;
constexpr std::uint64_t MaxPayloadIndexSize = 256ull << 20;

std::string EncodePayloadIndex(const std::vector<TPayloadEntry>& entries);
// Fails with EDownloadError on any index this program would not have written: a path that could
// reach out of the folder or that Windows cannot name, a folder listed after what it holds, two
// entries of one name, a count the bytes cannot hold.
std::vector<TPayloadEntry> DecodePayloadIndex(const std::string& bytes);

std::string EncodePayloadTrailer(const TPayloadTrailer& trailer);
// Fails with EDownloadError when the bytes are no trailer.
TPayloadTrailer DecodePayloadTrailer(const std::string& bytes);

// Why a path from an index cannot be unpacked as it is; nothing when it can.
std::optional<std::string> PayloadPathProblem(const std::string& path);

// Where a program's own bytes and what it carries end: where its signature's table starts, or the
// file's end when it is not signed (`headers` is the file's first bytes, up to 4 KiB).
std::uint64_t PayloadEnd(const std::string& headers, std::uint64_t fileSize);

} // namespace velmo
