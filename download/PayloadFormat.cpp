/*
 * Turns the list of files and the trailer into bytes and back, and finds where in a program file
 * those bytes stop. Encoding writes fixed-width numbers and raw strings in one pass; decoding
 * reads the same fields in the same order and throws EDownloadError at the first thing that does
 * not fit. A reader starts with PayloadEnd, takes the trailer from just before that offset, and
 * finds the index through the trailer.
 */
#include "download/PayloadFormat.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace velmo {

namespace {

const char TrailerMagic[] = "VELMO-DOWNLOAD-1"; // 16 characters, the trailer's last
const char IndexMagic[] = "VIDX";
constexpr std::size_t MaxPathBytes = 4096;

// Lowest byte first: 0x1234 in two bytes becomes 34 12. A value too large for `bytes` loses its
// upper part without notice, so the caller must pick a width that holds it.
void PutNumber(std::string& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Works from the highest byte down. The cast stops bytes of 0x80 and above from being extended
// with their sign. Nothing is checked here: the caller must make sure that `count` bytes exist at
// `at`.
std::uint64_t Number(const std::string& bytes, std::size_t at, int count)
{
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// Reads the index's bytes in order; running past the end is damage.
class TIndexReader {
public:
    explicit TIndexReader(const std::string& bytes) : bytes(bytes) {}
    std::uint64_t Take(int count)
    {
        Need(static_cast<std::size_t>(count));
        const std::uint64_t value = Number(bytes, at, count);
        at += static_cast<std::size_t>(count);
        return value;
    }
    std::string TakeBytes(std::size_t count)
    {
        Need(count);
        std::string part = bytes.substr(at, count);
        at += count;
        return part;
    }
    std::size_t Left() const { return bytes.size() - at; }

private:
    void Need(std::size_t count) const
    {
        // Compared with what is left rather than by adding to `at`, so a huge count cannot wrap
        // round. As every step passes here first, `at` never exceeds the size.
        if (count > Left())
            throw EDownloadError("its list of files ends too soon");
    }
    // A reference, not a copy: the string must outlive the reader.
    const std::string& bytes;
    std::size_t at = 0;
};

// Cuts at the first dot, then drops trailing blanks: "con.tar.gz" becomes "CON" and "com1 .txt"
// becomes "COM1", both reserved. "COM10" has five characters and passes.
bool ReservedDeviceName(std::string part)
{
    // Windows opens a device for these names, whatever the extension.
    part = part.substr(0, part.find('.'));
    while (!part.empty() && part.back() == ' ')
        part.pop_back();
    std::transform(part.begin(), part.end(), part.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    if (part == "CON" || part == "PRN" || part == "AUX" || part == "NUL" || part == "CONIN$" || part == "CONOUT$")
        return true;
    return part.size() == 4 && (part.rfind("COM", 0) == 0 || part.rfind("LPT", 0) == 0) && part[3] >= '0' &&
           part[3] <= '9';
}

// Lowers ASCII letters only, so that "Data" and "data" count as one name, as they do on Windows.
// Other letters are compared as they stand.
std::string Folded(const std::string& path)
{
    std::string folded = path;
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return folded;
}

} // namespace

std::optional<std::string> PayloadPathProblem(const std::string& path)
{
    if (path.empty() || path.size() > MaxPathBytes)
        return "its length";
    std::size_t start = 0;
    // The "<=" gives a path ending in a slash one last round: for "a/" the second part starts at
    // 2, is empty and is refused. Without that slash, `start` ends at size + 1 and the loop stops.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return "an empty part, \".\" or \"..\"";
        if (part.size() > 255)
            return "a name longer than 255 bytes";
        // Windows would take a backslash as another separator and a colon as the mark of a drive
        // or stream. The test for control characters comes first, since strchr would also find a
        // zero byte.
        for (const char c : part)
            if (static_cast<unsigned char>(c) < 0x20 || std::strchr("\\:*?\"<>|", c))
                return "a character that Windows does not allow in a name";
        if (part.back() == '.' || part.back() == ' ')
            return "a name ending in a dot or a blank, which Windows cuts off";
        if (ReservedDeviceName(part))
            return "a name that Windows keeps for a device";
        start = end + 1;
    }
    return std::nullopt;
}

std::string EncodePayloadIndex(const std::vector<TPayloadEntry>& entries)
{
    std::string out(IndexMagic, 4);
    PutNumber(out, entries.size(), 4);
    for (const auto& entry : entries) {
        // A file "a.txt" takes 1 + 2 + 5 + 8 + 32 = 48 bytes, a folder only the first three
        // fields. No length is written for the digest, so it must be exactly 32 bytes.
        out += static_cast<char>(entry.Folder ? 0 : 1);
        PutNumber(out, entry.Path.size(), 2);
        out += entry.Path;
        if (!entry.Folder) {
            PutNumber(out, entry.Size, 8);
            out += entry.Sha256;
        }
    }
    return out;
}

std::vector<TPayloadEntry> DecodePayloadIndex(const std::string& bytes)
{
    TIndexReader in(bytes);
    if (in.TakeBytes(4) != std::string(IndexMagic, 4))
        throw EDownloadError("its list of files is no list of files");
    const std::uint64_t count = in.Take(4);
    // Each entry takes 3 bytes at least: a count the bytes cannot hold is damage, not a size.
    if (count > MaxPayloadEntries || count > in.Left() / 3)
        throw EDownloadError("its list of files claims more entries than it holds");
    std::vector<TPayloadEntry> entries;
    // The count was bounded above, so a damaged number cannot ask for more entries than the bytes
    // could describe.
    entries.reserve(static_cast<std::size_t>(count));
    std::unordered_set<std::string> folders;
    std::unordered_set<std::string> names;
    for (std::uint64_t i = 0; i < count; ++i) {
        TPayloadEntry entry;
        const auto kind = in.Take(1);
        if (kind > 1)
            throw EDownloadError("its list of files holds an entry of no known kind");
        entry.Folder = kind == 0;
        entry.Path = in.TakeBytes(static_cast<std::size_t>(in.Take(2)));
        if (const auto problem = PayloadPathProblem(entry.Path))
            throw EDownloadError("its list of files names a path that cannot be unpacked (" + *problem + ")");
        if (!entry.Folder) {
            entry.Size = in.Take(8);
            entry.Sha256 = in.TakeBytes(32);
        }
        const std::string folded = Folded(entry.Path);
        const std::size_t slash = folded.rfind('/');
        // For "a/b/c" this looks up "a/b", which in turn needed "a", so the whole chain is known.
        // An entry without a slash needs no folder, and a file cannot serve as one because only
        // folders enter the set.
        if (slash != std::string::npos && !folders.count(folded.substr(0, slash)))
            throw EDownloadError("its list of files names " + entry.Path + " before its folder");
        // Holds files and folders together, so a file and a folder of the same name collide too.
        if (!names.insert(folded).second)
            throw EDownloadError("its list of files names " + entry.Path + " twice");
        if (entry.Folder)
            folders.insert(folded);
        entries.push_back(std::move(entry));
    }
    if (in.Left() != 0)
        throw EDownloadError("its list of files has bytes after its end");
    return entries;
}

std::string EncodePayloadTrailer(const TPayloadTrailer& trailer)
{
    std::string out;
    PutNumber(out, trailer.DataOffset, 8);
    PutNumber(out, trailer.DataSize, 8);
    PutNumber(out, trailer.IndexSize, 8);
    out += trailer.IndexSha256;
    out.append(TrailerMagic, 16);
    return out;
}

TPayloadTrailer DecodePayloadTrailer(const std::string& bytes)
{
    // The size is tested first because Number checks no bounds. Of the 72 bytes, the numbers start
    // at 0, 8 and 16, the digest fills 24 to 55 and the magic the last 16.
    if (bytes.size() != PayloadTrailerSize || bytes.compare(PayloadTrailerSize - 16, 16, TrailerMagic, 16) != 0)
        throw EDownloadError("it carries no disc, or its end is missing");
    TPayloadTrailer trailer;
    trailer.DataOffset = Number(bytes, 0, 8);
    trailer.DataSize = Number(bytes, 8, 8);
    trailer.IndexSize = Number(bytes, 16, 8);
    trailer.IndexSha256 = bytes.substr(24, 32);
    // Refused here, before a caller sets aside memory for an index of that size.
    if (trailer.IndexSize > MaxPayloadIndexSize)
        throw EDownloadError("its list of files is larger than any this program writes");
    return trailer;
}

std::uint64_t PayloadEnd(const std::string& headers, std::uint64_t fileSize)
{
    // A field beyond the bytes at hand reads as 0, which the tests below take as no signature
    // table.
    auto number = [&](std::size_t at, int count) -> std::uint64_t {
        return at + static_cast<std::size_t>(count) <= headers.size() ? Number(headers, at, count) : 0;
    };
    if (headers.compare(0, 2, "MZ") != 0)
        return fileSize;
    const std::size_t pe = static_cast<std::size_t>(number(0x3C, 4));
    // The bounds are tested first, since compare throws when its start lies past the end.
    if (pe + 24 + 2 > headers.size() || headers.compare(pe, 4, std::string("PE\0\0", 4)) != 0)
        return fileSize;
    // Skips the 4-byte signature and the 20-byte file header.
    const std::size_t optional = pe + 24;
    const std::uint64_t magic = number(optional, 2);
    // 0x20B marks the 64-bit form, whose longer fields push the directories from 96 to 112. Their
    // count stands in the four bytes before them.
    const std::size_t directories = optional + (magic == 0x20B ? 112 : 96);
    const std::size_t countAt = optional + (magic == 0x20B ? 108 : 92);
    if ((magic != 0x10B && magic != 0x20B) || number(countAt, 4) < 5)
        return fileSize;
    // The fifth directory, the certificate table, gives a file offset, not an address.
    const std::uint64_t tableAt = number(directories + 4 * 8, 4);
    const std::uint64_t tableSize = number(directories + 4 * 8 + 4, 4);
    if (tableAt == 0 || tableSize == 0 || tableAt > fileSize)
        return fileSize;
    return tableAt;
}

} // namespace velmo
