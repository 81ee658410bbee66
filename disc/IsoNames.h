#pragma once
// The names a disc image gives its files. The Joliet tree, which Windows reads, holds each name in
// UTF-16 as it is, what Joliet cannot hold made "_"; the primary tree, for readers that know no
// Joliet, holds upper-case 8.3 names. Both are unique in their folder, the Joliet ones without
// regard to letter case as Windows compares them.

#include <string>
#include <vector>

namespace velmo {

// The longest name the Joliet tree holds, in UTF-16 units.
constexpr std::size_t JolietNameLength = 103;

// The name as the Joliet tree holds it before it is cut to JolietNameLength: one UTF-16 unit a
// character; the characters Joliet forbids, control characters, characters beyond UTF-16's first
// plane and bytes that are not UTF-8 become "_".
std::u16string JolietName(const std::string& utf8);
// Letter case folded as Windows compares names on a disc.
std::u16string Folded(std::u16string name);
std::string Utf8Of(const std::u16string& units);

struct TNamedEntry {
    std::string Name; // as the folder holds it, UTF-8
    bool Folder = false;
};

// The Joliet names of one folder's entries, in their order: cut to JolietNameLength, and made
// unique by a number at their end where two would be equal.
std::vector<std::u16string> JolietNames(const std::vector<TNamedEntry>& entries);
// The primary tree's names of one folder's entries, in their order: "NAME.EXT;1" for files, "NAME"
// for folders, of A-Z, 0-9 and "_", made unique by a number at the end of the name part.
std::vector<std::string> PrimaryNames(const std::vector<TNamedEntry>& entries);

// The order of names in a directory of the image: compared as if padded with blanks, the primary
// tree's names part by part (name, extension, version).
bool PrimaryNameBefore(const std::string& a, const std::string& b);
bool JolietNameBefore(const std::u16string& a, const std::u16string& b);

} // namespace velmo
