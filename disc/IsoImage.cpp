#include "disc/IsoImage.h"

#include "disc/IsoLayout.h"
#include "disc/WalkedFile.h"
#include "platform/SafeFile.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace velmo {

namespace {

// The time that dates the image: SOURCE_DATE_EPOCH where it is set, as reproducible builds ask, so
// that the same folder gives the same image on any machine; else now.
std::int64_t ImageTime()
{
    const char* fixed = std::getenv("SOURCE_DATE_EPOCH");
    if (!fixed || !*fixed)
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const std::string text = fixed;
    if (text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos)
        throw EPublishError("SOURCE_DATE_EPOCH must be a number of seconds since 1970, not \"" + text + "\"");
    return std::stoll(text);
}

// The image file as it is written, with what it tells of its progress.
class TImageOutput {
public:
    TImageOutput(const std::string& imageFile, std::uint64_t total, const TImageEvents& events)
        : target(imageFile), total(total), events(events)
    {
        if (!target.Result().Ok())
            throw EPublishError("Cannot create file " + imageFile + ": " + target.Result().Reason);
        Told();
    }

    void Write(const unsigned char* bytes, std::size_t count)
    {
        if (!target.Write(bytes, count))
            throw EPublishError("Error writing file " + target.Path() + ": " + target.Result().Reason);
        written += count;
        Told();
    }

    void Commit()
    {
        if (!target.Commit())
            throw EPublishError("Error writing file " + target.Path() + ": " + target.Result().Reason);
    }

private:
    void Told()
    {
        if (events.Progress && !events.Progress(written, total))
            throw EPublishCancelled("Cancelled: the image was not written");
    }

    platform::TStagedFile target;
    std::uint64_t written = 0;
    std::uint64_t total;
    const TImageEvents& events;
};

// A file's bytes into the image, whole blocks: the last one filled with zeros.
void CopyFile(const TIsoFile& file, std::vector<unsigned char>& buffer, TImageOutput& out)
{
    ReadWalkedFile(*file.Entry, file.DiscPath, "image", buffer,
                   [&](const unsigned char* bytes, std::size_t count) { out.Write(bytes, count); });
    const std::size_t tail = static_cast<std::size_t>(file.Entry->Size % IsoBlock);
    if (tail != 0) {
        std::fill(buffer.begin(), buffer.begin() + (IsoBlock - tail), 0);
        out.Write(buffer.data(), IsoBlock - tail);
    }
}

} // namespace

void WriteIsoImage(const TDiscTree& tree, const std::string& imageFile, const std::string& label,
                   const TImageEvents& events)
{
    if (const auto problem = VolumeLabelProblem(label))
        throw EPublishError("Volume label \"" + label + "\": " + *problem);
    const TIsoLayout layout = LayOutIsoImage(tree, label, ImageTime());
    TImageOutput out(imageFile, layout.Size, events);
    // Large pieces: few calls, while the memory stays the same for any disc.
    constexpr std::size_t Piece = std::size_t{1} << 20;
    for (std::size_t at = 0; at < layout.Head.size(); at += Piece)
        out.Write(layout.Head.data() + at, std::min(Piece, layout.Head.size() - at));
    std::vector<unsigned char> buffer(Piece);
    for (const TIsoFile& file : layout.Files)
        CopyFile(file, buffer, out);
    CheckNothingChanged(tree, "image");
    out.Commit();
}

} // namespace velmo
