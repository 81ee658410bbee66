/*
 * Walks a disc folder and builds the tree of files and folders that go on the disc, together with
 * findings on what stays off it and on names, paths and sizes that make trouble. WalkDiscFolder
 * resolves the root, then the walker's Folder and Entry call each other down the tree, sharing one
 * result and one map of the folders above the current one. For each file the walk records its
 * identity, size and times. ChangedSince later looks at the same sources again and compares them
 * with these records, so it needs a tree from an earlier walk.
 */
#include "disc/DiscTree.h"

#include "disc/IsoImage.h"
#include "platform/Folders.h"
#include "platform/SafeFile.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace velmo {

namespace {

namespace folders = platform::folders;
using TEntryKind = folders::TEntryInfo::TKind;

// The folders on the way down to the one being walked, by identity, with their disc paths.
using TOnTheWay = std::map<folders::TFileId, std::string>;

// The largest file FAT32, the file system of most USB sticks, holds is one byte less.
constexpr std::uint64_t FatFileLimit = std::uint64_t{4} << 30;

// The longest path Windows opens from a disc, drive included ("D:\\..."), before the ending zero.
constexpr std::size_t MaxWindowsPath = 259;

// Why Windows cannot open a file or folder of this name from a disc: a device's name (with any
// extension), or a name that ends in a dot or a space, which Windows drops.
std::optional<std::string> WindowsNameProblem(const std::string& name)
{
    if (!name.empty() && (name.back() == '.' || name.back() == ' '))
        return "a name that ends in a dot or a space, which Windows drops: it cannot open it";
    // Joliet holds them; Windows, FAT32 and NTFS do not.
    if (name.find_first_of("\"<>|") != std::string::npos)
        return "a name with \" < > or |, which Windows does not allow in names: it cannot open it";
    // Only the part before the first dot counts: "com1.tar.gz" gives "com1", which becomes "COM1"
    // below and is reported. Without a dot the whole name is taken.
    std::string stem = name.substr(0, name.find('.'));
    // Spaces before the dot do not hide a device name: "nul .txt" is still NUL.
    while (!stem.empty() && stem.back() == ' ')
        stem.pop_back();
    for (auto& c : stem)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    // Exactly one digit from 1 to 9 may follow, so "COM10" and "COM0" pass as ordinary names.
    const bool numbered = stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
                          stem[3] >= '1' && stem[3] <= '9';
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" || numbered)
        return "the name of a device (" + stem + ") on Windows, which opens the device instead";
    return std::nullopt;
}

// Keeps references to the callback and the tree, so both must outlive it. Findings and the file
// count go straight into the tree, while entries go into the folder handed to each call. The
// caller puts the root's identity into the map of folders on the way before the first call.
class TWalker {
public:
    TWalker(std::string rootReal, const std::function<bool()>& keepGoing, TDiscTree& tree)
        : root(std::move(rootReal)), keepGoing(keepGoing), tree(tree)
    {}

    // False when the folder cannot be read.
    bool Folder(const std::string& source, const std::string& discPath, TOnTheWay& onTheWay, TDiscEntry& folder)
    {
        auto listed = folders::ListNames(source);
        if (!listed) {
            // This is the last finding added before Folder returns false, and WalkDiscFolder
            // relies on that when it takes the reason for an unreadable root from the end of the
            // list.
            Find(discPath.empty() ? "\\" : discPath, "cannot be read: " + listed.Reason());
            return false;
        }
        std::vector<std::string> names = std::move(listed).Value();
        // The order of a listing depends on the file system; sorting makes the tree and the
        // findings come out the same each time, and settles which of two clashing names is
        // reported.
        std::sort(names.begin(), names.end());
        for (const auto& name : names) {
            // Asked before each entry at every depth; the exception ends the whole walk, not just
            // this folder. An empty callback means nobody can cancel.
            if (keepGoing && !keepGoing())
                throw EPublishCancelled("Cancelled: nothing was written");
            TDiscEntry entry;
            const std::string path = folders::Join(source, name);
            std::string discEntry = discPath;
            discEntry.append("\\").append(name);
            if (Entry(path, discEntry, name, onTheWay, entry))
                folder.Children.push_back(std::move(entry));
        }
        // Runs after the loop because only entries that stay on the disc can clash: a file left
        // out takes no name.
        CheckNames(discPath, folder.Children);
        return true;
    }

private:
    void Find(const std::string& discPath, const std::string& problem, bool leftOut = true, bool warning = false)
    {
        tree.Findings.push_back({discPath, problem, leftOut, warning});
    }

    // One folder entry; false when it stays off the disc.
    bool Entry(const std::string& path, const std::string& discPath, const std::string& name, TOnTheWay& onTheWay,
               TDiscEntry& entry)
    {
        // Goes by the name alone, before anything is looked up, so a folder with such a name is
        // left out as well.
        if (platform::IsStagedFileName(name)) {
            Find(discPath, "a temporary file that an interrupted write left behind");
            return false;
        }
        // A link has to show up as a link here, so that its target is checked before anything is
        // read through it.
        folders::TEntryInfo info = folders::Look(path, false);
        std::string source = path;
        if (info.Kind == TEntryKind::Link) {
            const folders::TLinkTarget link = folders::FollowLink(path);
            switch (link.Failure) {
            case folders::TLinkTarget::TFailure::Loop:
                Find(discPath, "a symbolic link to " + link.Text + " whose links lead round in a loop");
                return false;
            case folders::TLinkTarget::TFailure::Missing:
                Find(discPath, "a symbolic link to " + link.Text + ", which does not exist");
                return false;
            case folders::TLinkTarget::TFailure::Unreadable:
                Find(discPath, "cannot be read: " + link.Problem);
                return false;
            case folders::TLinkTarget::TFailure::None: break;
            }
            // From here on the target is read, but the entry keeps the link's own name and place.
            // A link "docs" to a folder "manuals" puts the contents of "manuals" on the disc a
            // second time, under "docs".
            source = link.Real;
            if (!folders::Inside(source, root)) {
                Find(discPath, "a symbolic link to " + link.Text + ", outside the disc folder" +
                                   (source == link.Text ? std::string() : " (" + source + ")"));
                return false;
            }
            info = folders::Look(source, true);
        }
        if (info.Kind == TEntryKind::Unreadable) {
            Find(discPath, "cannot be read: " + info.What);
            return false;
        }
        entry.Name = name;
        entry.Source = source;
        if (info.Kind == TEntryKind::Folder) {
            // The map holds only the folders above this one. A link back to one of them would
            // never end, whereas two links to the same folder side by side are no loop, and each
            // is walked.
            if (const auto loop = onTheWay.find(info.Id); loop != onTheWay.end()) {
                Find(discPath, "leads back into " + (loop->second.empty() ? "\\" : loop->second) +
                                   ", a folder that holds it: a loop");
                return false;
            }
            entry.Folder = true;
            onTheWay.emplace(info.Id, discPath);
            const bool read = Folder(source, discPath, onTheWay, entry);
            // Taken out again once the folder is done; otherwise a later link to it from elsewhere
            // would pass for a loop.
            onTheWay.erase(info.Id);
            return read;
        }
        if (info.Kind != TEntryKind::File) {
            Find(discPath, info.What + ": a disc holds files and folders only");
            return false;
        }
        if (const auto readable = folders::CanRead(source); !readable) {
            Find(discPath, "cannot be read: " + readable.Reason());
            return false;
        }
        // The limit itself is the first size that does not fit: 4294967296 bytes are reported, one
        // byte less is not. The file stays in the tree.
        if (info.Size >= FatFileLimit)
            Find(
                discPath,
                "a file of 4 GiB or more: the disc image holds it, a FAT32 USB stick does not (an exFAT or NTFS one does)",
                false, true);
        // These values and the identity below are what CompareWithWalk holds against a later look.
        // They are filled in for files only.
        entry.Size = info.Size;
        entry.Modified = info.Modified;
        entry.Changed = info.Changed;
        entry.Permissions = info.Permissions;
        entry.Volume = info.Id.Volume;
        entry.Index = info.Id.Index;
        ++tree.Files;
        return true;
    }

    // Names the Joliet tree would cut or change, names it would make equal, names Windows cannot
    // open, and paths longer than Windows opens.
    void CheckNames(const std::string& discPath, const std::vector<TDiscEntry>& entries)
    {
        // Maps each name, cut and with letter case folded, to the first entry that has it.
        std::map<std::u16string, std::string> seen;
        const std::size_t folderLength = JolietName(discPath).size();
        for (const auto& entry : entries) {
            const std::u16string joliet = JolietName(entry.Name);
            const std::string path = discPath + "\\" + entry.Name;
            if (const auto problem = WindowsNameProblem(entry.Name))
                Find(path, *problem, false);
            // "D:" before the path; one path a finding, not every entry below it.
            const std::size_t length = 2 + folderLength + 1 + joliet.size();
            // The second condition keeps it to one finding a branch. With a folder path of 250
            // characters and a name of 10, the length is 2 + 250 + 1 + 10 = 263 and is reported;
            // that entry's own children start from 263, already over 259, and are passed over.
            if (length > MaxWindowsPath && 2 + folderLength <= MaxWindowsPath)
                Find(path,
                     "a path of " + std::to_string(length) + " characters with the drive: Windows opens at most " +
                         std::to_string(MaxWindowsPath),
                     false);
            // An overlong name gets this finding alone. Shorter ones are turned back into UTF-8,
            // and any difference from the original shows a character that was replaced.
            if (joliet.size() > JolietNameLength)
                Find(path,
                     "a name of " + std::to_string(joliet.size()) + " characters: the disc holds at most " +
                         std::to_string(JolietNameLength),
                     false);
            else if (Utf8Of(joliet) != entry.Name)
                Find(path, "a name the disc cannot hold as it is: it would become \"" + Utf8Of(joliet) + "\"", false);
            // The name is cut before it is compared, so two long names that differ only after the
            // cut clash too. The first entry stays in the map, so a third equal name is reported
            // against the first as well.
            const auto [at, added] = seen.emplace(Folded(joliet.substr(0, JolietNameLength)), entry.Name);
            if (!added)
                Find(path, "has the same name on the disc as \"" + at->second + "\" (Windows ignores letter case)",
                     false);
        }
    }

    std::string root;
    const std::function<bool()>& keepGoing;
    TDiscTree& tree;
};

// Follows the entries the walk kept and does not list folders again, so it tells of files changed
// or replaced, not of files added.
void Changed(const TDiscEntry& folder, const std::string& discPath, std::vector<std::string>& changed)
{
    for (const auto& entry : folder.Children) {
        const std::string path = discPath + "\\" + entry.Name;
        if (entry.Folder) {
            Changed(entry, path, changed);
            continue;
        }
        if (CompareWithWalk(folders::Look(entry.Source, true), entry) != TWalkedFileState::Same)
            changed.push_back(path);
    }
}

} // namespace

TWalkedFileState CompareWithWalk(const folders::TEntryInfo& now, const TDiscEntry& entry)
{
    // Identity is tested before size and times, so another file put in the same place counts as
    // replaced even when it has the same size and times. A source that is no longer a file gives
    // the same answer.
    if (now.Kind != TEntryKind::File || now.Id.Volume != entry.Volume || now.Id.Index != entry.Index)
        return TWalkedFileState::Replaced;
    if (now.Size != entry.Size || now.Modified != entry.Modified || now.Changed != entry.Changed)
        return TWalkedFileState::Changed;
    return TWalkedFileState::Same;
}

TDiscTree WalkDiscFolder(const std::string& folder, const std::function<bool()>& keepGoing)
{
    // Link targets are compared with this path as real paths, so the root must be resolved too; a
    // root reached through a link would otherwise make its own contents seem to lie outside.
    const auto real = folders::RealPath(folder);
    if (!real)
        throw EPublishError("Disc folder " + folder + ": " + real.Reason());
    const std::string& root = *real;
    const folders::TEntryInfo info = folders::Look(root, true);
    if (info.Kind != TEntryKind::Folder)
        throw EPublishError("Disc folder " + folder + ": not a folder");
    TDiscTree tree;
    tree.Root.Folder = true;
    tree.Root.Source = root;
    // The root is on the way from the start, with an empty disc path, so a link back to it is
    // found as a loop and shown as "\".
    TOnTheWay onTheWay{{info.Id, ""}};
    if (!TWalker(root, keepGoing, tree).Folder(root, "", onTheWay, tree.Root))
        throw EPublishError("Disc folder " + folder + ": " + tree.Findings.back().Problem);
    return tree;
}

std::vector<std::string> ChangedSince(const TDiscTree& tree)
{
    std::vector<std::string> changed;
    // Starting from an empty path gives results such as "\SETUP.EXE", the form the walk's findings
    // use.
    Changed(tree.Root, "", changed);
    return changed;
}

} // namespace velmo
