#pragma once
// Where everything of a disc image lies and the bytes of all but the files' own. The image is ISO
// 9660 with a Joliet tree: blocks 16 to 18 describe the volume twice (the primary descriptor and
// Joliet's) and end the descriptors; four path tables (each tree's, in both byte orders) and the
// two trees' directories follow; then each file's bytes, once for both trees, in the walk's order.
// A file of 4 GiB or more takes several extents, as ISO 9660 level 3 allows.

#include "disc/DiscTree.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velmo {

constexpr std::uint32_t IsoBlock = 2048;

struct TIsoFile {
    const TDiscEntry* Entry = nullptr;
    std::string DiscPath;     // "\sub\file", for messages
    std::uint64_t Offset = 0; // where its bytes start in the image
};

struct TIsoLayout {
    std::vector<unsigned char> Head; // the image up to the first file's bytes
    std::vector<TIsoFile> Files;     // in the image's order; a file the folder holds twice is here once
    std::uint64_t Size = 0;          // the whole image, whole blocks
};

// Lays out the image of a walked folder. `label` (UTF-8, valid) names the volume; `seconds`
// (since 1970, UTC) dates the image and its folders. Fails with EPublishError when the image
// cannot hold the tree (more folders than its path tables can number).
TIsoLayout LayOutIsoImage(const TDiscTree& tree, const std::string& label, std::int64_t seconds);

} // namespace velmo
