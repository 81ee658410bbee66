// What a download program carries, read as an attacker might have written it: every index this
// program would not write is refused before anything is unpacked, and removing an unpacked folder
// never follows a link out of it.
#include "download/PayloadFormat.h"
#include "download/Unpack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace velmo {

namespace fs = std::filesystem;

namespace {

// A folder entry carries no size and an empty hash.
TPayloadEntry Folder(const std::string& path)
{
    return {path, true, 0, {}};
}

// The hash has the 32 bytes of a SHA-256 digest but belongs to no real contents; the index tests
// handle entries only and never unpack a file.
TPayloadEntry File(const std::string& path, std::uint64_t size = 1)
{
    return {path, false, size, std::string(32, 'h')};
}

// The entries include a nested folder, spaces, an empty file and a name beyond ASCII. Folders are
// listed before what they hold, an order the decoder insists on.
TEST(PayloadIndex, ReadsBackWhatItWrites)
{
    const std::vector<TPayloadEntry> entries = {File("Setup.exe", 700000), Folder("Treiber"),
                                                Folder("Treiber/Win 11 x64"), File("Treiber/Win 11 x64/setup.exe", 0),
                                                File("Lietuvių kalba.pdf", 12)};
    const std::vector<TPayloadEntry> read = DecodePayloadIndex(EncodePayloadIndex(entries));
    // Stops here on a mismatch, since the loop below indexes both vectors by the same i.
    ASSERT_EQ(read.size(), entries.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].Path, entries[i].Path);
        EXPECT_EQ(read[i].Folder, entries[i].Folder);
        EXPECT_EQ(read[i].Size, entries[i].Size);
        EXPECT_EQ(read[i].Sha256, entries[i].Sha256);
    }
}

TEST(PayloadIndex, RefusesEveryPathThatCouldLeadElsewhere)
{
    // Besides climbing and absolute paths, this lists names Windows treats specially: drive
    // prefixes, backslashes, streams after a colon, device names in either case and with an
    // extension, and trailing dots or spaces, which Windows strips. The last is a single name of
    // 256 characters.
    const std::string paths[] = {
        "..",
        "a/../../b",
        "./a",
        "/etc/passwd",
        "a//b",
        "a/",
        "C:x",
        "C:\\Windows\\x.dll",
        "a\\..\\b",
        "file.txt:stream",
        "CON",
        "con.txt",
        "Treiber/nul",
        "LPT1.log",
        "COM9",
        "name.",
        "name ",
        "tab\there",
        "a*b",
        "what?",
        std::string(256, 'n').c_str(),
    };
    for (const std::string& path : paths) {
        EXPECT_TRUE(PayloadPathProblem(path)) << path;
        EXPECT_THROW(DecodePayloadIndex(EncodePayloadIndex({File(path)})), EDownloadError) << path;
    }
    // Near misses that have to stay allowed: "console.txt" only begins like CON, COM10 has one
    // digit too many for a device name, and dots and spaces are fine inside or, for a dot, at the
    // start of a name.
    for (const std::string path : {"Setup.exe", "console.txt", "COM10", "a.b/c d/e", ".hidden"})
        EXPECT_EQ(PayloadPathProblem(path), std::nullopt) << path;
}

// Most cases break an order or naming rule or damage a good index. "readme.txt" beside
// "README.TXT" counts as one name twice, since a file system that ignores case would write both to
// the same file.
TEST(PayloadIndex, RefusesWhatThisProgramDoesNotWrite)
{
    const std::string good = EncodePayloadIndex({Folder("a"), File("a/b")});
    std::string hugeCount = good;
    // These bytes lie in the entry count, so an index of two entries claims millions. The decoder
    // has to weigh the count against the bytes it actually has.
    hugeCount[4] = hugeCount[5] = hugeCount[6] = '\xFF';
    struct TCase {
        const char* What;
        std::string Bytes;
    } cases[] = {
        {"a file before its folder", EncodePayloadIndex({File("a/b"), Folder("a")})},
        {"a file in a folder not listed", EncodePayloadIndex({File("x/b")})},
        {"a file inside a file", EncodePayloadIndex({File("a"), File("a/b")})},
        {"one name twice", EncodePayloadIndex({File("readme.txt"), File("README.TXT")})},
        {"a count beyond the bytes", hugeCount},
        {"bytes after the end", good + "x"},
        {"cut short", good.substr(0, good.size() - 1)},
        {"no index", "garbage"},
        {"an unknown kind",
         [&] {
             // Works on a copy, so that good stays intact for the cases around it and the last
             // check. Byte 8 is the kind of the first entry, right after the count, and 7 is
             // neither file nor folder.
             std::string bytes = good;
             bytes[8] = 7;
             return bytes;
         }()},
    };
    for (const auto& c : cases)
        EXPECT_THROW(DecodePayloadIndex(c.Bytes), EDownloadError) << c.What;
    // Shows that the undamaged index is accepted, so the refusals above come from the changes made
    // to it.
    EXPECT_NO_THROW(DecodePayloadIndex(good));
}

TEST(PayloadTrailer, ReadsBackAndRefusesWhatIsNoTrailer)
{
    const TPayloadTrailer trailer{4096, 1000, 50, std::string(32, 'x')};
    const std::string bytes = EncodePayloadTrailer(trailer);
    // The encoded size has to equal the constant exactly, as the decoder refuses a trailer even
    // one byte shorter.
    ASSERT_EQ(bytes.size(), PayloadTrailerSize);
    const TPayloadTrailer read = DecodePayloadTrailer(bytes);
    EXPECT_EQ(read.DataOffset, 4096u);
    EXPECT_EQ(read.DataSize, 1000u);
    EXPECT_EQ(read.IndexSize, 50u);
    EXPECT_THROW(DecodePayloadTrailer(bytes.substr(1)), EDownloadError);
    std::string wrongMagic = bytes;
    // The magic sits at the very end of the trailer, so changing the last byte spoils it and
    // leaves the other fields as they were.
    wrongMagic.back() = '2';
    EXPECT_THROW(DecodePayloadTrailer(wrongMagic), EDownloadError);
    // An index larger than any written is refused before it is read into memory.
    EXPECT_THROW(DecodePayloadTrailer(EncodePayloadTrailer({4096, 0, MaxPayloadIndexSize + 1, std::string(32, 'x')})),
                 EDownloadError);
}

// A PE header whose certificate table (the fifth data directory) starts at `tableAt`.
std::string PeHeaders(bool plus, std::uint32_t tableAt, std::uint32_t tableSize)
{
    // Whatever is not set below stays zero; the headers are only as complete as finding the
    // certificate table needs.
    std::string bytes(1024, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    // Offset 0x3C of the DOS header tells where the PE signature starts, here 0x80.
    bytes[0x3C] = static_cast<char>(0x80);
    bytes.replace(0x80, 4, std::string("PE\0\0", 4));
    // Skips the 4-byte signature and the 20-byte COFF header, which puts the optional header at
    // 0x98.
    const std::size_t optional = 0x80 + 24;
    // The magic is little-endian: 0x020B for PE32+ and 0x010B for PE32. It decides which of the
    // two layouts the offsets below follow.
    bytes[optional] = 0x0B;
    bytes[optional + 1] = plus ? 0x02 : 0x01;
    // The number of data directories. With fewer than five, the certificate table would not count
    // as present.
    bytes[optional + (plus ? 108 : 92)] = 16;
    // Each directory takes 8 bytes and four come before this one, so it lies at 0x98 + 112 + 32 =
    // 0x128 in PE32+ and at 0x98 + 96 + 32 = 0x118 in PE32.
    const std::size_t table = optional + (plus ? 112 : 96) + 4 * 8;
    // Writes both values lowest byte first: 0x5000 becomes 00 50 00 00, with the size in the four
    // bytes after it.
    for (int i = 0; i < 4; ++i) {
        bytes[table + static_cast<std::size_t>(i)] = static_cast<char>((tableAt >> (8 * i)) & 0xFF);
        bytes[table + 4 + static_cast<std::size_t>(i)] = static_cast<char>((tableSize >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// The file size is passed apart from the header bytes, so 1024 bytes can speak for a file of
// 0x5900. The table at 0x5000 with size 0x900 ends exactly there, which has to be accepted.
TEST(PayloadEnd, IsWhereTheSignatureStartsElseTheFilesEnd)
{
    EXPECT_EQ(PayloadEnd(PeHeaders(true, 0x5000, 0x900), 0x5900), 0x5000u);
    EXPECT_EQ(PayloadEnd(PeHeaders(false, 0x5000, 0x900), 0x5900), 0x5000u);
    EXPECT_EQ(PayloadEnd(PeHeaders(true, 0, 0), 0x5900), 0x5900u);
    // A table said to lie beyond the file is not believed.
    EXPECT_EQ(PayloadEnd(PeHeaders(true, 0x9000, 0x10), 0x5900), 0x5900u);
    // Too short to reach offset 0x3C, so the file's end is the answer and no byte past the string
    // may be read.
    EXPECT_EQ(PayloadEnd("MZ", 100), 100u);
    EXPECT_EQ(PayloadEnd("", 0), 0u);
}

class UnpackedFolder : public ::testing::Test {
protected:
    void TearDown() override
    {
        // This overload throws if root does not exist, so every test using the fixture has to
        // create it. It gives the owner full rights on root itself, which removing its contents
        // needs.
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root);
    }
    // Made anew for each test; the random number keeps runs at the same time from sharing a
    // folder.
    fs::path root = fs::temp_directory_path() / ("unpacked-" + std::to_string(std::random_device()()));
};

// Builds a very deep tree with links leading to a sibling folder, then checks that the tree is
// gone and the sibling's file remains.
TEST_F(UnpackedFolder, RemoveTreeRemovesAllButWhatALinkLeadsTo)
{
    fs::create_directories(root / "outside");
    std::ofstream(root / "outside" / "keep.txt") << "keep";
    const fs::path unpacked = root / "unpacked";
    std::string deep = unpacked.string();
#ifdef _WIN32
    const int depth = 100; // within the 260 characters a Windows path may have
#else
    // Each level adds two characters, so the path grows by 600: removal has to cope with both the
    // depth and the length.
    const int depth = 300;
#endif
    for (int i = 0; i < depth; ++i)
        deep += "/d";
    fs::create_directories(deep);
    std::ofstream(fs::path(deep) / "file") << "x";
    std::ofstream(unpacked / "Setup.exe") << "MZ";
#ifndef _WIN32
    // One link leads to a folder and one to a file. Both have to be deleted as links: descending
    // into the first would delete keep.txt.
    fs::create_directory_symlink(root / "outside", unpacked / "link-out");
    fs::create_symlink(root / "outside" / "keep.txt", unpacked / "file-link");
#endif
    EXPECT_EQ(RemoveTree(unpacked.string()), 0);
    EXPECT_FALSE(fs::exists(unpacked));
    EXPECT_TRUE(fs::exists(root / "outside" / "keep.txt"));
    EXPECT_NE(RemoveTree(unpacked.string()), 0) << "a folder that is not there is an error";
}

} // namespace

} // namespace velmo
