#include "disc/uIsoImage.h"

#include "disc/uIsoLayout.h"
#include "platform/Folders.h"
#include "platform/SafeFile.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace folders = platform::folders;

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
            throw EPublishError("Cannot create file " + imageFile + ": " + target.Result().reason);
        Told();
    }

    void Write(const unsigned char* bytes, std::size_t count)
    {
        if (!target.Write(bytes, count))
            throw EPublishError("Error writing file " + target.Path() + ": " + target.Result().reason);
        written += count;
        Told();
    }

    void Commit()
    {
        if (!target.Commit())
            throw EPublishError("Error writing file " + target.Path() + ": " + target.Result().reason);
    }

private:
    void Told()
    {
        if (events.progress && !events.progress(written, total))
            throw EPublishCancelled("Cancelled: the image was not written");
    }

    platform::TStagedFile target;
    std::uint64_t written = 0;
    std::uint64_t total;
    const TImageEvents& events;
};

[[noreturn]] void FileFails(const TIsoFile& file, const std::string& why)
{
    throw EPublishError("The image could not be made: " + file.discPath + " " + why);
}

// Whether the open file is still the one the walk found.
void CheckStillWalked(const TIsoFile& file, const folders::TEntryInfo& now)
{
    if (now.kind == folders::TEntryInfo::TKind::Unreadable)
        FileFails(file, "cannot be read: " + now.what);
    switch (CompareWithWalk(now, *file.entry)) {
    case TWalkedFileState::Replaced: FileFails(file, "is no longer the file the check found (it was replaced)");
    case TWalkedFileState::Changed:
        FileFails(file, "changed while the image was written; publish again once it stays as it is");
    case TWalkedFileState::Same: break;
    }
}

// A file's bytes into the image, read through a handle that is checked to be the walked file when
// it is opened and once it has been read to its end: a file swapped for a link or another file
// since the walk, or rewritten while it is read, fails the image instead of putting other bytes on
// the disc. Whole blocks: the last one filled with zeros.
void CopyFile(const TIsoFile& file, std::vector<unsigned char>& buffer, TImageOutput& out)
{
    folders::TReadFile input;
    std::string problem;
    bool isLink = false;
    if (!input.Open(file.entry->source, problem, isLink))
        FileFails(file,
                  isLink ? "is no longer the file the check found (it is a link now)" : "cannot be read: " + problem);
    CheckStillWalked(file, input.Look());
    std::uint64_t left = file.entry->size;
    while (left > 0) {
        const std::int64_t n =
            input.Read(buffer.data(), static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), left)), problem);
        if (n < 0)
            FileFails(file, "cannot be read: " + problem);
        if (n == 0)
            FileFails(file, "changed while the image was written; publish again once it stays as it is");
        out.Write(buffer.data(), static_cast<std::size_t>(n));
        left -= static_cast<std::uint64_t>(n);
    }
    unsigned char more = 0;
    if (input.Read(&more, 1, problem) != 0)
        FileFails(file, "changed while the image was written; publish again once it stays as it is");
    CheckStillWalked(file, input.Look());
    const std::size_t tail = static_cast<std::size_t>(file.entry->size % IsoBlock);
    if (tail != 0) {
        std::fill(buffer.begin(), buffer.begin() + (IsoBlock - tail), 0);
        out.Write(buffer.data(), IsoBlock - tail);
    }
}

} // namespace

void WriteIsoImage(const TDiscTree& tree, const std::string& imageFile, const std::string& label,
                   const TImageEvents& events)
{
    if (const std::string problem = VolumeLabelProblem(label); !problem.empty())
        throw EPublishError("Volume label \"" + label + "\": " + problem);
    const TIsoLayout layout = LayOutIsoImage(tree, label, ImageTime());
    TImageOutput out(imageFile, layout.size, events);
    // Large pieces: few calls, while the memory stays the same for any disc.
    constexpr std::size_t Piece = std::size_t{1} << 20;
    for (std::size_t at = 0; at < layout.head.size(); at += Piece)
        out.Write(layout.head.data() + at, std::min(Piece, layout.head.size() - at));
    std::vector<unsigned char> buffer(Piece);
    for (const TIsoFile& file : layout.files)
        CopyFile(file, buffer, out);
    if (const auto changed = ChangedSince(tree); !changed.empty())
        throw EPublishError("The image could not be made: " + changed.front() +
                            " changed while the image was written; publish again once it stays as it is");
    out.Commit();
}
