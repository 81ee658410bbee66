/*
 * Computes an ISO 9660 image's layout and builds in memory all that precedes the files' bytes:
 * descriptors, path tables and directories. Two trees, primary and Joliet, describe the same nodes
 * and point at the same file data. TLayout's constructor names and sorts the entries; Build then
 * measures the directories, gives them blocks, places the files and only then writes, because the
 * early structures hold the positions of later ones. Measure and Directory must apply the same
 * rules, or directories would outgrow the blocks set aside for them.
 */
#include "disc/IsoLayout.h"

#include "disc/IsoImage.h"
#include "disc/IsoNames.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <utility>

namespace velmo {

namespace {

// The most bytes one extent of a file holds: whole blocks below 4 GiB.
constexpr std::uint64_t MaxExtent = 0xFFFFF800;
// Path tables number folders with 16 bits.
constexpr std::size_t MaxFolders = 0xFFFF;
// The blocks before the volume descriptors belong to the system that boots.
constexpr std::uint32_t FirstDescriptor = 16;

// A file or folder, held once for both trees. Nodes refer to each other by their position in
// TLayout::nodes, which stays valid while that vector grows. Node 0 is the root and is its own
// parent.
struct TNode {
    const TDiscEntry* Entry = nullptr;
    std::size_t Parent = 0;
    std::string PrimaryName;
    std::u16string JolietName;
    std::vector<std::size_t> Children;
    // In bytes from the start of the image; it stays 0 for folders and empty files.
    std::uint64_t DataOffset = 0; // files
};

// One of the image's two trees: how it names entries and where its directories lie.
struct TTree {
    bool Joliet = false;
    // Sorted, Number, Block and Bytes are indexed by node and have a slot for files too; Folders
    // alone is indexed by path-table position.
    std::vector<std::vector<std::size_t>> Sorted; // a folder's children in the directory's order
    std::vector<std::size_t> Folders;             // in path-table order, the root first
    std::vector<std::uint16_t> Number;            // a folder's place in the path table, from 1
    std::vector<std::uint32_t> Block;             // a folder's directory
    std::vector<std::uint32_t> Bytes;             // a folder's directory, whole blocks
    // The exact length, which the descriptor records; the next field is the same length rounded up
    // to blocks.
    std::uint32_t PathTableBytes = 0;
    std::uint32_t PathTableBlocks = 0;
    // Both tables are given by their first block, not by a byte offset.
    std::uint32_t LittleEndianTable = 0;
    std::uint32_t BigEndianTable = 0;
};

// Rounds up: with blocks of 2048 bytes, 2048 bytes take one block, 2049 take two and 0 take none.
std::uint32_t BlocksOf(std::uint64_t bytes)
{
    return static_cast<std::uint32_t>((bytes + IsoBlock - 1) / IsoBlock);
}

// Writes at a position that moves on with each byte. The vector must already be large enough,
// since Byte overwrites what is there and does not extend it.
class TWriter {
public:
    explicit TWriter(std::vector<unsigned char>& bytes) : bytes(bytes) {}

    void At(std::size_t offset) { at = offset; }
    std::size_t Where() const { return at; }
    void Byte(unsigned value) { bytes[at++] = static_cast<unsigned char>(value); }
    void Little16(unsigned value)
    {
        Byte(value & 0xFF);
        Byte((value >> 8) & 0xFF);
    }
    void Big16(unsigned value)
    {
        Byte((value >> 8) & 0xFF);
        Byte(value & 0xFF);
    }
    void Little32(std::uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            Byte((value >> shift) & 0xFF);
    }
    void Big32(std::uint32_t value)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            Byte((value >> shift) & 0xFF);
    }
    // ISO 9660 stores many numbers twice, least significant byte first and then most significant
    // first: a 16-bit 1 becomes 01 00 00 01.
    void Both16(unsigned value)
    {
        Little16(value);
        Big16(value);
    }
    void Both32(std::uint32_t value)
    {
        Little32(value);
        Big32(value);
    }
    void Text(const std::string& text) { Text(text, text.size()); }
    // `text` cut or padded with blanks to `length` bytes.
    void Text(const std::string& text, std::size_t length)
    {
        for (std::size_t i = 0; i < length; ++i)
            Byte(i < text.size() ? static_cast<unsigned char>(text[i]) : ' ');
    }
    // UTF-16, most significant byte first, cut or padded with blanks to `length` bytes (a zero
    // byte where `length` is odd).
    void Text16(const std::u16string& text, std::size_t length)
    {
        // `length` counts bytes, so a field of 37 holds 18 characters and the closing zero byte.
        for (std::size_t i = 0; i < length / 2; ++i)
            Big16(i < text.size() ? text[i] : u' ');
        if (length % 2 == 1)
            Byte(0);
    }

private:
    std::vector<unsigned char>& bytes;
    std::size_t at = 0;
};

// The civil date of a time, in UTC.
struct TDate {
    int Year, Month, Day, Hour, Minute, Second;
};
TDate DateOf(std::int64_t seconds)
{
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Division rounds toward zero, so times before 1970 need a step back: -1 gives day 0 and rest
    // -1, corrected to day -1 and 86399, the last second of 1969.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Days since 1970 to a proleptic Gregorian date, by 400-year eras from 0000-03-01.
    days += 719468;
    // An era has 146097 days. For second 0, days is 719468, which gives era 4 and day 135080
    // within it; the subtraction for negative days makes the division round down.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    // The terms take out the leap days, so that dividing by 365 gives the right year up to the
    // era's last day. Day 135080 gives (135080 - 92 + 3 - 0) / 365 = 369.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Years begin in March here, which puts the leap day last, and five months from March on have
    // 153 days. Day 306 gives month 10, which becomes January, day 1; as January and February
    // belong to the next civil year, 369 + 1600 + 1 makes 1970.
    const std::int64_t shifted = (5 * dayOfYear + 2) / 153;
    const auto day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
    const auto month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
    const auto year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {
        year, month, day, static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60)};
}

// A directory record holds years 1900 to 2155.
std::int64_t RecordableSeconds(std::int64_t seconds)
{
    return std::clamp<std::int64_t>(seconds, -2208988800LL, 5933212799LL);
}

// "YYYYMMDDHHMMSScc" and the offset from UTC, as volume descriptors date the volume.
void DescriptorDate(TWriter& out, std::int64_t seconds)
{
    // Keeps the year within 1 to 9999, so that it fills exactly four digits and the text exactly
    // 16.
    const TDate date = DateOf(std::clamp<std::int64_t>(seconds, -62135596800LL, 253402300799LL));
    // One more than the 16 digits, for the zero that snprintf puts at the end.
    std::array<char, 17> text{};
    std::snprintf(text.data(), text.size(), "%04d%02d%02d%02d%02d%02d00", date.Year, date.Month, date.Day, date.Hour,
                  date.Minute, date.Second);
    out.Text(std::string(text.data(), 16));
    out.Byte(0);
}

// Not set: digits zero and no offset.
void NoDate(TWriter& out)
{
    out.Text(std::string(16, '0'));
    out.Byte(0);
}

// The name as the bytes a record holds, so that its size can be used for lengths directly. In
// Joliet each unit takes two bytes, the high one first: "ab" becomes 00 61 00 62.
std::string IdentifierBytes(const TNode& node, bool joliet)
{
    if (!joliet)
        return node.PrimaryName;
    std::string bytes;
    for (char16_t unit : node.JolietName) {
        bytes += static_cast<char>(unit >> 8);
        bytes += static_cast<char>(unit & 0xFF);
    }
    return bytes;
}

// The 33 fixed bytes are an odd number, so a name of even length needs one more byte to keep the
// record even: a 1-byte name gives 34, a 12-byte name 46.
std::size_t RecordLength(std::size_t identifierBytes)
{
    return 33 + identifierBytes + (identifierBytes % 2 == 0 ? 1 : 0);
}

// Rounds up, so 5 GiB needs two extents. An empty file still counts one, or it would get no
// directory record and be missing from the image.
std::size_t ExtentsOf(const TDiscEntry& entry)
{
    return entry.Folder || entry.Size == 0 ? 1 : static_cast<std::size_t>((entry.Size + MaxExtent - 1) / MaxExtent);
}

// Keeps pointers into the tree it is given, and the layout it returns has them too, so the tree
// must outlive both.
class TLayout {
public:
    TLayout(const TDiscTree& tree, const std::string& label, std::int64_t seconds) : label(label), seconds(seconds)
    {
        // As its own parent, the root gets a ".." that leads back to itself and parent number 1 in
        // the path tables.
        nodes.push_back({&tree.Root, 0, "", u"", {}, 0});
        AddChildren(0);
        primary.Joliet = false;
        joliet.Joliet = true;
        // Only after all nodes exist: Order sizes its tables by their number.
        Order(primary);
        Order(joliet);
    }

    TIsoLayout Build()
    {
        Measure(primary);
        Measure(joliet);
        // Descriptors, then the path tables, then the directories.
        std::uint32_t block = FirstDescriptor + 3;
        for (TTree* tree : {&primary, &joliet}) {
            // Blocks 16 and 17 hold the two descriptors and 18 their end mark, so the tables start
            // at 19. If each table takes one block, the primary ones are at 19 and 20, the Joliet
            // ones at 21 and 22, and the directories begin at 23.
            tree->LittleEndianTable = block;
            tree->BigEndianTable = block + tree->PathTableBlocks;
            block += 2 * tree->PathTableBlocks;
        }
        for (TTree* tree : {&primary, &joliet})
            for (std::size_t folder : tree->Folders) {
                tree->Block[folder] = block;
                block += tree->Bytes[folder] / IsoBlock;
            }
        TIsoLayout layout;
        // So far the size of the head alone; PlaceFiles starts there and adds the files.
        layout.Size = std::uint64_t{block} * IsoBlock;
        PlaceFiles(layout);
        // Must be set before the descriptors are written, as both record it.
        imageBlocks = static_cast<std::uint32_t>(layout.Size / IsoBlock);
        // Zeros throughout, which the writers rely on: they jump over reserved fields and the
        // unused ends of blocks without filling them.
        layout.Head.assign(std::uint64_t{block} * IsoBlock, 0);
        TWriter out(layout.Head);
        Descriptor(out, primary);
        Descriptor(out, joliet);
        out.At(std::size_t{FirstDescriptor + 2} * IsoBlock);
        // Type 255 ends the list of descriptors.
        out.Byte(255);
        out.Text("CD001");
        out.Byte(1);
        for (const TTree* tree : {&primary, &joliet}) {
            PathTable(out, *tree, false);
            PathTable(out, *tree, true);
            for (std::size_t folder : tree->Folders)
                Directory(out, *tree, folder);
        }
        return layout;
    }

private:
    void AddChildren(std::size_t folder)
    {
        const TDiscEntry& entry = *nodes[folder].Entry;
        std::vector<TNamedEntry> named;
        for (const auto& child : entry.Children)
            named.push_back({child.Name, child.Folder});
        // All names of a folder are made in one call, and the results are matched to the children
        // by position.
        const auto primaryNames = PrimaryNames(named);
        const auto jolietNames = JolietNames(named);
        for (std::size_t i = 0; i < entry.Children.size(); ++i) {
            nodes[folder].Children.push_back(nodes.size());
            nodes.push_back({&entry.Children[i], folder, primaryNames[i], jolietNames[i], {}, 0});
        }
        // Loops over a copy: the recursion adds nodes, which may move the node whose list is being
        // read.
        for (std::size_t child : std::vector<std::size_t>(nodes[folder].Children))
            if (nodes[child].Entry->Folder)
                AddChildren(child);
    }

    // A tree's directory order and its folders' path-table order: level by level, a level's
    // folders by their parents' numbers and then by name.
    void Order(TTree& tree)
    {
        tree.Sorted.assign(nodes.size(), {});
        tree.Number.assign(nodes.size(), 0);
        tree.Block.assign(nodes.size(), 0);
        tree.Bytes.assign(nodes.size(), 0);
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            // Sorts a copy, because the two trees may put the same children in a different order.
            auto& children = tree.Sorted[i] = nodes[i].Children;
            std::sort(children.begin(), children.end(), [&](std::size_t a, std::size_t b) {
                return tree.Joliet ? JolietNameBefore(nodes[a].JolietName, nodes[b].JolietName)
                                   : PrimaryNameBefore(nodes[a].PrimaryName, nodes[b].PrimaryName);
            });
        }
        tree.Folders = {0};
        // The list is also the queue: folders found are added at its end and visited later. If the
        // root holds a and b, and a holds c, the order is root, a, b, c with the numbers 1 to 4.
        for (std::size_t i = 0; i < tree.Folders.size(); ++i) {
            // Checked before numbering, so that `i + 1` fits 16 bits.
            if (tree.Folders.size() > MaxFolders)
                throw EPublishError("The image cannot hold more than " + std::to_string(MaxFolders) + " folders");
            tree.Number[tree.Folders[i]] = static_cast<std::uint16_t>(i + 1);
            for (std::size_t child : tree.Sorted[tree.Folders[i]])
                if (nodes[child].Entry->Folder)
                    tree.Folders.push_back(child);
        }
        if (tree.Folders.size() > MaxFolders)
            throw EPublishError("The image cannot hold more than " + std::to_string(MaxFolders) + " folders");
    }

    void Measure(TTree& tree)
    {
        std::uint64_t tableBytes = 0;
        for (std::size_t folder : tree.Folders) {
            // The root has no name; a single zero byte stands for it.
            const std::size_t name = folder == 0 ? 1 : IdentifierBytes(nodes[folder], tree.Joliet).size();
            // Eight fixed bytes and the name, padded to an even length: a name of 5 bytes takes
            // 14.
            tableBytes += 8 + name + name % 2;
            // "." and "..", then the entries; a record never crosses into the next block.
            std::uint64_t bytes = 2 * 34;
            for (std::size_t child : tree.Sorted[folder]) {
                const std::size_t length = RecordLength(IdentifierBytes(nodes[child], tree.Joliet).size());
                for (std::size_t k = 0; k < ExtentsOf(*nodes[child].Entry); ++k) {
                    // With 2040 bytes used and a record of 46, the block of 2048 would overflow,
                    // so the record starts at 2048. One that fills the block exactly stays.
                    // Directory repeats this test and has to agree with it.
                    if (bytes % IsoBlock + length > IsoBlock)
                        bytes += IsoBlock - bytes % IsoBlock;
                    bytes += length;
                }
            }
            // At least one block, since even an empty folder has its first two records.
            tree.Bytes[folder] = BlocksOf(bytes) * IsoBlock;
        }
        tree.PathTableBytes = static_cast<std::uint32_t>(tableBytes);
        tree.PathTableBlocks = BlocksOf(tableBytes);
    }

    // Each file's bytes after the directories in the walk's order; a file the folder holds twice
    // (a link inside it) once.
    void PlaceFiles(TIsoLayout& layout)
    {
        // From a file's volume and index to the offset its bytes were given.
        std::map<std::pair<std::uint64_t, std::uint64_t>, std::uint64_t> placed;
        std::vector<std::string> paths(nodes.size());
        for (std::size_t i = 1; i < nodes.size(); ++i) {
            TNode& node = nodes[i];
            // A parent comes before its children in `nodes`, so its path is already complete.
            paths[i] = paths[node.Parent] + "\\" + node.Entry->Name;
            if (node.Entry->Folder || node.Entry->Size == 0)
                continue;
            // For an identity seen before, emplace adds nothing and returns the earlier offset, so
            // both entries point at the same bytes.
            const auto [at, added] = placed.emplace(std::make_pair(node.Entry->Volume, node.Entry->Index), layout.Size);
            node.DataOffset = at->second;
            if (!added)
                continue;
            // The list follows the offsets without gaps, which WriteIsoImage needs: it writes the
            // files one after another behind the head.
            layout.Files.push_back({node.Entry, paths[i], layout.Size});
            layout.Size += std::uint64_t{BlocksOf(node.Entry->Size)} * IsoBlock;
        }
        // Block numbers are stored in 32 bits; the test precedes the narrowing casts in Build and
        // Record.
        if (layout.Size / IsoBlock > 0xFFFFFFFFULL)
            throw EPublishError("The image cannot be larger than 8 TiB");
    }

    void Descriptor(TWriter& out, const TTree& tree)
    {
        const std::size_t start = std::size_t{FirstDescriptor + (tree.Joliet ? 1u : 0u)} * IsoBlock;
        out.At(start);
        out.Byte(tree.Joliet ? 2 : 1);
        out.Text("CD001");
        out.Byte(1);
        out.Byte(0);
        const std::u16string wideLabel = JolietName(label);
        const std::u16string wideApplication = JolietName(Application);
        // Takes the same number of bytes in either tree, which keeps the later fields in place; 32
        // bytes hold 32 primary characters but 16 Joliet ones.
        auto text = [&](const std::string& narrow, const std::u16string& wide, std::size_t length) {
            if (tree.Joliet)
                out.Text16(wide, length);
            else
                out.Text(narrow, length);
        };
        text("", u"", 32); // the system
        text(label, wideLabel, 32);
        // The label ends at byte 72; the eight bytes jumped over stay zero.
        out.At(start + 80);
        out.Both32(imageBlocks);
        if (tree.Joliet) {
            // UCS-2 level 3: Joliet.
            out.Byte('%');
            out.Byte('/');
            out.Byte('E');
        }
        out.At(start + 120);
        out.Both16(1); // the set holds one volume
        out.Both16(1); // this one
        out.Both16(IsoBlock);
        out.Both32(tree.PathTableBytes);
        out.Little32(tree.LittleEndianTable);
        // Zero here and after the other table: there is no optional second copy of either.
        out.Little32(0);
        out.Big32(tree.BigEndianTable);
        out.Big32(0);
        // The root's own directory record, embedded in the descriptor, is how a reader that does
        // not use the path tables finds the first directory.
        Record(out, tree, 0, 0, std::string(1, '\0'), 0);
        text("", u"", 128); // the volume set
        text("", u"", 128); // the publisher
        text("", u"", 128); // who prepared the data
        text(Application, wideApplication, 128);
        text("", u"", 37);            // the copyright file
        text("", u"", 37);            // the abstract file
        text("", u"", 37);            // the bibliographic file
        DescriptorDate(out, seconds); // made
        DescriptorDate(out, seconds); // changed
        NoDate(out);                  // expires
        NoDate(out);                  // takes effect
        out.Byte(1);                  // the structure's version
    }

    void PathTable(TWriter& out, const TTree& tree, bool bigEndian)
    {
        out.At(std::size_t{bigEndian ? tree.BigEndianTable : tree.LittleEndianTable} * IsoBlock);
        for (std::size_t folder : tree.Folders) {
            const std::string name = folder == 0 ? std::string(1, '\0') : IdentifierBytes(nodes[folder], tree.Joliet);
            out.Byte(static_cast<unsigned>(name.size()));
            out.Byte(0);
            // Numbers come from the same tree, since a folder may have another place in the other
            // one.
            const std::uint16_t parent = tree.Number[nodes[folder].Parent];
            if (bigEndian) {
                out.Big32(tree.Block[folder]);
                out.Big16(parent);
            } else {
                out.Little32(tree.Block[folder]);
                out.Little16(parent);
            }
            // The length byte above does not count the padding that follows an odd name.
            out.Text(name);
            if (name.size() % 2 == 1)
                out.Byte(0);
        }
    }

    void Directory(TWriter& out, const TTree& tree, std::size_t folder)
    {
        const std::size_t start = std::size_t{tree.Block[folder]} * IsoBlock;
        out.At(start);
        // The names 0 and 1, one byte each, stand for "." and ".." and come before the sorted
        // entries.
        Record(out, tree, folder, 0, std::string(1, '\0'), 0);
        Record(out, tree, nodes[folder].Parent, 0, std::string(1, '\1'), 0);
        for (std::size_t child : tree.Sorted[folder]) {
            const std::string name = IdentifierBytes(nodes[child], tree.Joliet);
            const std::size_t extents = ExtentsOf(*nodes[child].Entry);
            for (std::size_t k = 0; k < extents; ++k) {
                // Moves on to the next block when the record does not fit. The bytes left behind
                // stay zero, and a record length of zero tells readers to go on there.
                if ((out.Where() - start) % IsoBlock + RecordLength(name.size()) > IsoBlock)
                    out.At(out.Where() + IsoBlock - (out.Where() - start) % IsoBlock);
                // 0x80 says that another extent of the same file follows. The records of one file
                // therefore stand side by side, and the last has the flag clear.
                Record(out, tree, child, k, name, k + 1 < extents ? 0x80 : 0);
            }
        }
    }

    // One directory record: a folder's, or the `part`th extent of a file's.
    void Record(TWriter& out, const TTree& tree, std::size_t node, std::size_t part, const std::string& name,
                unsigned flags)
    {
        const TDiscEntry& entry = *nodes[node].Entry;
        std::uint32_t block = 0;
        std::uint32_t bytes = 0;
        // Folders keep this time, the one the whole image is dated with; files replace it below
        // with their own.
        std::int64_t date = seconds;
        if (entry.Folder) {
            block = tree.Block[node];
            bytes = tree.Bytes[node];
            flags |= 0x02;
        } else {
            // For a file of 5 GiB, part 0 covers 4294965248 bytes and part 1 skips those and
            // covers the remaining 1073743872.
            const std::uint64_t skipped = part * MaxExtent;
            // An empty file has no bytes to point at.
            block = entry.Size == 0 ? 0 : static_cast<std::uint32_t>((nodes[node].DataOffset + skipped) / IsoBlock);
            bytes = static_cast<std::uint32_t>(std::min(MaxExtent, entry.Size - skipped));
            date = entry.Modified / 1000000000;
        }
        const std::size_t length = RecordLength(name.size());
        out.Byte(static_cast<unsigned>(length));
        out.Byte(0);
        out.Both32(block);
        out.Both32(bytes);
        const TDate when = DateOf(RecordableSeconds(date));
        out.Byte(static_cast<unsigned>(when.Year - 1900));
        out.Byte(static_cast<unsigned>(when.Month));
        out.Byte(static_cast<unsigned>(when.Day));
        out.Byte(static_cast<unsigned>(when.Hour));
        out.Byte(static_cast<unsigned>(when.Minute));
        out.Byte(static_cast<unsigned>(when.Second));
        out.Byte(0); // UTC
        out.Byte(flags);
        out.Byte(0);
        out.Byte(0);
        out.Both16(1);
        out.Byte(static_cast<unsigned>(name.size()));
        out.Text(name);
        // The same padding that RecordLength counted; without it the next record would start one
        // byte early.
        if (name.size() % 2 == 0)
            out.Byte(0);
    }

    static constexpr const char* Application = "VELMO SETUPDAT";
    std::string label;
    std::int64_t seconds;
    std::uint32_t imageBlocks = 0;
    std::vector<TNode> nodes;
    TTree primary;
    TTree joliet;
};

} // namespace

TIsoLayout LayOutIsoImage(const TDiscTree& tree, const std::string& label, std::int64_t seconds)
{
    TLayout layout(tree, label, seconds);
    return layout.Build();
}

} // namespace velmo
