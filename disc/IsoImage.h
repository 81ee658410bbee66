#pragma once
// An ISO 9660 image of a disc folder, ready to burn: Joliet names (letter case and long names
// kept, as Windows, 7z and Linux read them; disc/IsoLayout.h lays it out), the files streamed from
// the folder as the image is written, through a temporary file that becomes the image only when it
// is complete. The same on Linux and Windows.

#include "disc/DiscTree.h"
#include "project/Errors.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace velmo {

// A volume label holds at most this many characters (Windows shows the first 16).
constexpr std::size_t VolumeLabelLength = 32;

struct TImageEvents {
    // Told the bytes written so far and the image's size; answers false to stop.
    std::function<bool(std::uint64_t written, std::uint64_t total)> Progress;
};

class EPublishError : public EVelmoError {
public:
    using EVelmoError::EVelmoError;
};

// Thrown when the caller stopped the work; nothing of it is left behind.
class EPublishCancelled : public EPublishError {
public:
    using EPublishError::EPublishError;
};

// Why `label` (UTF-8) cannot be a volume label; nothing when it can.
std::optional<std::string> VolumeLabelProblem(const std::string& label);
// The volume label a text (UTF-8) becomes: what a label cannot hold made "_", cut to fit.
std::string VolumeLabelFrom(const std::string& utf8);

// Writes the image of a walked disc folder to `imageFile` with the volume label `label` (UTF-8,
// valid). Fails with EPublishError naming the file when any file cannot be read or changed while
// it was read (EPublishCancelled when progress said stop); an earlier file at `imageFile` then
// stays as it was.
void WriteIsoImage(const TDiscTree& tree, const std::string& imageFile, const std::string& label,
                   const TImageEvents& events = {});

} // namespace velmo
