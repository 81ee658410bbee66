#pragma once
// The download program: one Windows program that carries a whole disc folder and shows its menu.
// It is the unpacking program (SetupDownload.exe, which the Windows build makes beside Setup.exe)
// with the disc, as the walk of the folder found it, packed after it (download/PayloadFormat.h).

#include "disc/DiscTree.h"
#include "disc/IsoImage.h"

#include <string>

namespace velmo {

// The compression level: near the best sizes zstd gives, at tens of megabytes a second.
constexpr int DownloadCompressionLevel = 9;

// Writes the download program of `tree` to `output`, through a temporary file that takes its
// place only when complete. `unpacker` is the unpacking program. Fails with EPublishError when a
// file cannot be read or changed while it was read, or `unpacker` is no unsigned Windows program
// (EPublishCancelled when progress said stop); an earlier file at `output` then stays as it was.
void WriteDownloadProgram(const TDiscTree& tree, const std::string& unpacker, const std::string& output,
                          const TImageEvents& events = {});

} // namespace velmo
