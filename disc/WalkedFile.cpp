/*
 * Passes a file's bytes on only while the file still matches what an earlier walk of the folder
 * recorded. ReadWalkedFile compares the open handle with the walk's entry, reads exactly the
 * recorded size, makes sure nothing follows, and compares again. CheckNothingChanged puts the same
 * question to a whole tree. Failures leave as EPublishError, possibly after some bytes have
 * already been handed over.
 */
#include "disc/WalkedFile.h"

#include "disc/IsoImage.h"
#include "platform/Folders.h"

#include <algorithm>

namespace velmo {

namespace folders = platform::folders;

namespace {

std::string ChangedText(const std::string& discPath, const std::string& made)
{
    return "The " + made + " could not be made: " + discPath + " changed while the " + made +
           " was written; publish again once it stays as it is";
}

// Whether the open file is still the one the walk found.
void CheckStillWalked(const TDiscEntry& entry, const std::string& discPath, const std::string& made,
                      const folders::TEntryInfo& now)
{
    const std::string failed = "The " + made + " could not be made: " + discPath;
    // Checked before the comparison, so that a file that cannot be looked at is reported with its
    // reason and not as changed.
    if (now.Kind == folders::TEntryInfo::TKind::Unreadable)
        throw EPublishError(failed + " cannot be read: " + now.What);
    switch (CompareWithWalk(now, entry)) {
    case TWalkedFileState::Replaced:
        throw EPublishError(failed + " is no longer the file the check found (it was replaced)");
    case TWalkedFileState::Changed: throw EPublishError(ChangedText(discPath, made));
    case TWalkedFileState::Same: break;
    }
}

} // namespace

void ReadWalkedFile(const TDiscEntry& entry, const std::string& discPath, const std::string& made,
                    std::vector<unsigned char>& buffer,
                    const std::function<void(const unsigned char* bytes, std::size_t count)>& take)
{
    const std::string failed = "The " + made + " could not be made: " + discPath;
    folders::TReadFile input;
    if (const auto opened = input.Open(entry.Source); !opened) {
        // The open refuses a link at the path's last step; say so rather than the system's words.
        if (folders::Look(entry.Source, false).Kind == folders::TEntryInfo::TKind::Link)
            throw EPublishError(failed + " is no longer the file the check found (it is a link now)");
        throw EPublishError(failed + " cannot be read: " + opened.Reason());
    }
    // Looks through the open handle and not the path, so the file compared is the one that is
    // read.
    CheckStillWalked(entry, discPath, made, input.Look());
    // Counts down the size the walk recorded, not the present one. The buffer must have room, or
    // each read would ask for zero bytes.
    std::uint64_t left = entry.Size;
    while (left > 0) {
        const auto n =
            input.Read(buffer.data(), static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), left)));
        if (!n)
            throw EPublishError(std::string(failed).append(" cannot be read: ").append(n.Reason()));
        // The file ended before its recorded size, so it has shrunk since the walk.
        if (*n == 0)
            throw EPublishError(ChangedText(discPath, made));
        take(buffer.data(), *n);
        left -= *n;
    }
    // One byte beyond the recorded size shows that the file has grown; a failed read here is
    // reported as a change too.
    unsigned char more = 0;
    if (const auto n = input.Read(&more, 1); !n || *n != 0)
        throw EPublishError(ChangedText(discPath, made));
    // Catches a file rewritten during the reading with its size unchanged, which the byte counts
    // cannot show.
    CheckStillWalked(entry, discPath, made, input.Look());
}

void CheckNothingChanged(const TDiscTree& tree, const std::string& made)
{
    if (const auto changed = ChangedSince(tree); !changed.empty())
        throw EPublishError(ChangedText(changed.front(), made));
}

} // namespace velmo
