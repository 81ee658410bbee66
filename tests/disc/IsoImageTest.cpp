// The disc image's names and layout, read back from the bytes the layout makes: the names each
// tree gives a folder's entries, a file of 4 GiB or more in several extents, a file held twice
// stored once, and what an image cannot hold. Whole images are read back by other readers in the
// command line's tests.
#include "disc/IsoImage.h"
#include "disc/IsoLayout.h"
#include "disc/IsoNames.h"

#include <gtest/gtest.h>

#include <set>

namespace velmo {

namespace {

std::vector<TNamedEntry> Files(const std::vector<std::string>& names)
{
    std::vector<TNamedEntry> entries;
    for (const auto& name : names)
        entries.push_back({name, false});
    return entries;
}

TEST(IsoNames, JolietKeepsTheNameWhereItCanAndNumbersWhatWouldBeEqual)
{
    const std::string longName = std::string(110, 'L') + ".txt";
    struct TCase {
        std::vector<std::string> Names;
        std::vector<std::u16string> Joliet;
    } cases[] = {
        {{"Read Me First - Quick Installation Guide.txt", "Lietuvių kalba – vadovas.pdf"},
         {u"Read Me First - Quick Installation Guide.txt", u"Lietuvių kalba – vadovas.pdf"}},
        // Characters Joliet forbids, a control character, one beyond the first plane, a bad byte.
        {{"a:b*c?d;e\\f", "tab\there", "note \xF0\x9F\x8E\xB5.txt", "bad\xFFname"},
         {u"a_b_c_d_e_f", u"tab_here", u"note _.txt", u"bad_name"}},
        // Windows ignores letter case: the second is a copy, numbered as Windows numbers copies.
        {{"readme.txt", "README.TXT", "ReadMe.txt"}, {u"readme.txt", u"README (2).TXT", u"ReadMe (3).txt"}},
        // Cut to 103 units; two cut alike keep their ends apart.
        {{longName, longName + "2"}, {std::u16string(103, u'L'), std::u16string(99, u'L') + u" (2)"}},
        // A number that is itself taken is passed over.
        {{"a.txt", "a (2).txt", "A.TXT"}, {u"a.txt", u"a (2).txt", u"A (3).TXT"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JolietNames(Files(c.Names)), c.Joliet) << c.Names.front();
}

TEST(IsoNames, PrimaryNamesAreUniqueEightThreeNames)
{
    std::vector<TNamedEntry> entries =
        Files({"Read Me First.txt", ".hidden", "archive.tar.gz", "Setup.exe", "SETUP.EXE", "longcommonprefix_1.dat",
               "longcommonprefix_2.dat", "noextension"});
    entries.push_back({"Win 11 x64", true});
    entries.push_back({"folder.with.dots", true});
    EXPECT_EQ(PrimaryNames(entries),
              (std::vector<std::string>{"READ_ME_.TXT;1", "_HIDDEN.;1", "ARCHIVE_.GZ;1", "SETUP.EXE;1", "SETUP1.EXE;1",
                                        "LONGCOMM.DAT;1", "LONGCOM1.DAT;1", "NOEXTENS.;1", "WIN_11_X", "FOLDER_W"}));
}

// Many names that come out alike cost no more than as many others (the folder is the user's).
TEST(IsoNames, ManyAlikeNamesAreAllMadeUnique)
{
    std::vector<TNamedEntry> entries;
    for (int i = 0; i < 20000; ++i)
        entries.push_back({std::string(104, 'x') + std::to_string(i), false});
    const auto joliet = JolietNames(entries);
    const auto primary = PrimaryNames(entries);
    EXPECT_EQ(std::set<std::u16string>(joliet.begin(), joliet.end()).size(), entries.size());
    EXPECT_EQ(std::set<std::string>(primary.begin(), primary.end()).size(), entries.size());
    for (const auto& name : joliet)
        ASSERT_LE(name.size(), JolietNameLength);
    for (const auto& name : primary)
        ASSERT_LE(name.size(), std::string("XXXXXXXX.;1").size());
}

TEST(IsoNames, DirectoryOrderComparesPartsPaddedWithBlanks)
{
    EXPECT_TRUE(PrimaryNameBefore("A.;1", "A.0;1"));   // no extension before any
    EXPECT_TRUE(PrimaryNameBefore("A.B;1", "A0.A;1")); // the names decide before the extensions
    EXPECT_TRUE(PrimaryNameBefore("AB", "AB_"));
    EXPECT_FALSE(PrimaryNameBefore("B.A;1", "A.B;1"));
    EXPECT_TRUE(JolietNameBefore(u"a", u"a b"));
    EXPECT_TRUE(JolietNameBefore(u"Z", u"a"));
}

// A directory record as the image holds it.
struct TRecord {
    std::string Name; // the identifier's bytes
    std::uint32_t Block = 0;
    std::uint32_t Size = 0;
    unsigned Flags = 0;
};

std::uint32_t Little32(const std::vector<unsigned char>& bytes, std::size_t at)
{
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (std::uint32_t{bytes[at + 3]} << 24);
}

// The records of the directory at `block`, "." and ".." left out; a record crossing into the
// next block fails the test.
std::vector<TRecord> Directory(const std::vector<unsigned char>& head, std::uint32_t block, std::uint32_t size)
{
    std::vector<TRecord> records;
    const std::size_t start = std::size_t{block} * IsoBlock;
    for (std::size_t at = start; at < start + size;) {
        const unsigned length = head.at(at);
        if (length == 0) {
            at += IsoBlock - (at - start) % IsoBlock;
            continue;
        }
        EXPECT_LE((at - start) % IsoBlock + length, IsoBlock) << "a record crosses a block";
        EXPECT_EQ(Little32(head, at + 2),
                  (std::uint32_t{head[at + 6]} << 24 | head[at + 7] << 16 | head[at + 8] << 8 | head[at + 9]));
        TRecord record{std::string(head.begin() + static_cast<long>(at) + 33,
                                   head.begin() + static_cast<long>(at) + 33 + head[at + 32]),
                       Little32(head, at + 2), Little32(head, at + 10), head[at + 25]};
        if (record.Name != std::string(1, '\0') && record.Name != std::string(1, '\1'))
            records.push_back(record);
        at += length;
    }
    return records;
}

// The root directory's records in the primary tree (descriptor at block 16) or Joliet's (17).
std::vector<TRecord> Root(const std::vector<unsigned char>& head, bool joliet)
{
    const std::size_t descriptor = (joliet ? 17 : 16) * std::size_t{IsoBlock};
    return Directory(head, Little32(head, descriptor + 156 + 2), Little32(head, descriptor + 156 + 10));
}

TDiscEntry File(const std::string& name, std::uint64_t size, std::uint64_t index)
{
    TDiscEntry entry;
    entry.Name = name;
    entry.Size = size;
    entry.Volume = 1;
    entry.Index = index;
    entry.Modified = 1700000000LL * 1000000000;
    return entry;
}

TEST(IsoLayout, AFileOfFourGibibytesOrMoreTakesSeveralExtentsInARow)
{
    TDiscTree tree;
    tree.Root.Folder = true;
    const std::uint64_t big = 9ULL << 30; // 9 GiB: three extents
    tree.Root.Children = {File("backup.vhd", big, 1), File("empty.txt", 0, 2), File("after.txt", 5, 3)};
    const TIsoLayout layout = LayOutIsoImage(tree, "BIG", 1700000000);
    ASSERT_EQ(layout.Files.size(), 2u) << "an empty file has no bytes in the image";
    for (bool joliet : {false, true}) {
        const auto records = Root(layout.Head, joliet);
        ASSERT_EQ(records.size(), 5u);
        // In the directory's order: after.txt, the three parts of backup.vhd, empty.txt.
        std::uint64_t total = 0;
        for (std::size_t part = 0; part < 3; ++part) {
            const TRecord& record = records[1 + part];
            EXPECT_EQ(record.Name, records[1].Name);
            EXPECT_EQ(record.Flags, part < 2 ? 0x80u : 0u) << "more extents follow";
            EXPECT_EQ(std::uint64_t{record.Block} * IsoBlock, layout.Files[0].Offset + total) << "one run of blocks";
            total += record.Size;
        }
        EXPECT_EQ(total, big);
        EXPECT_EQ(records[4].Size, 0u);
        EXPECT_EQ(std::uint64_t{records[0].Block} * IsoBlock, layout.Files[1].Offset);
    }
    EXPECT_EQ(layout.Size, layout.Files[1].Offset + IsoBlock);
    EXPECT_EQ(layout.Size / IsoBlock, Little32(layout.Head, 16 * IsoBlock + 80)) << "the volume's size";
}

// A link inside the folder puts a file on the disc twice: its bytes are in the image once.
TEST(IsoLayout, AFileHeldTwiceIsStoredOnce)
{
    TDiscTree tree;
    tree.Root.Folder = true;
    tree.Root.Children = {File("driver.bin", 5000, 7), File("same-driver.bin", 5000, 7)};
    const TIsoLayout layout = LayOutIsoImage(tree, "TWICE", 0);
    ASSERT_EQ(layout.Files.size(), 1u);
    const auto records = Root(layout.Head, true);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Block, records[1].Block);
    EXPECT_EQ(layout.Size, layout.Files[0].Offset + 3 * IsoBlock);
}

TEST(IsoLayout, MoreFoldersThanPathTablesNumberIsAnError)
{
    TDiscTree tree;
    tree.Root.Folder = true;
    tree.Root.Children.resize(65535);
    for (std::size_t i = 0; i < tree.Root.Children.size(); ++i) {
        tree.Root.Children[i].Name = "f" + std::to_string(i);
        tree.Root.Children[i].Folder = true;
    }
    try {
        LayOutIsoImage(tree, "MANY", 0);
        FAIL() << "an image with 65536 folders";
    } catch (const EPublishError& error) {
        EXPECT_STREQ(error.what(), "The image cannot hold more than 65535 folders");
    }
    tree.Root.Children.pop_back();
    EXPECT_NO_THROW(LayOutIsoImage(tree, "MANY", 0));
}

} // namespace

} // namespace velmo
