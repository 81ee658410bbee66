/*
 * Walks a disc folder from its resolved root down and builds the tree of entries an image takes,
 * collecting a finding for whatever stays off the disc or would lose its name there. Folder lists
 * one folder and Entry judges each name in it, calling Folder again for a subfolder; both share
 * the map of folders on the way down, which ends link loops. Findings do not stop the walk, but an
 * unreadable root or a stop from keepGoing throws. The sizes and times noted on the way are what
 * ChangedSince later holds against the files.
 */
#include "disc/uDiscTree.h"

#include "disc/uIsoImage.h"
#include "platform/SafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

namespace {

// A folder's identity, whatever path leads to it, and the folders on the way down to the one
// being walked, with their disc paths.
using TFolderId = std::pair<dev_t, ino_t>;
using TOnTheWay = std::map<TFolderId, std::string>;

// One number, so that a rewrite within the same second still shows: 2 s and 5 ns give 2000000005.
// The cast comes before the product so that it is computed in 64 bits.
std::int64_t Nanoseconds(const struct stat& st)
{
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

std::string RealPath(const std::string& path, int& error)
{
    // Given no buffer, realpath allocates the result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    error = real ? 0 : errno;
    return real ? std::string(real.get()) : std::string();
}

std::string LinkText(const std::string& path)
{
    std::string text(PATH_MAX, '\0');
    // readlink adds no terminating zero and returns -1 on failure, so the text is cut to the count
    // returned and is empty after a failure. It serves the messages only; the walk follows
    // RealPath.
    const ssize_t n = ::readlink(path.c_str(), text.data(), text.size());
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return text;
}

const char* SpecialKind(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "neither file nor folder";
}

// The name as the Joliet tree holds it, one UTF-16 unit a character: the characters Joliet
// forbids, control characters, characters beyond UTF-16's first plane and bytes that are not
// UTF-8 become "_", as the image writer makes them.
std::u16string JolietName(const std::string& name)
{
    std::u16string units;
    for (std::size_t i = 0; i < name.size();) {
        const auto byte = static_cast<unsigned char>(name[i]);
        // The top bits of the first byte give the length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4
        // is 14, so three. A continuation byte standing alone, such as 0x80, gives 0.
        std::size_t length = byte < 0x80 ? 1 : (byte >> 5) == 6 ? 2 : (byte >> 4) == 14 ? 3 : (byte >> 3) == 30 ? 4 : 0;
        char32_t code = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
        for (std::size_t k = 1; k < length; ++k) {
            // A sequence cut off by the end of the name reads a 0 here, which is no continuation
            // byte; the length of 0 then ends the loop and marks the sequence as bad.
            const auto next = i + k < name.size() ? static_cast<unsigned char>(name[i + k]) : 0;
            if ((next & 0xC0) != 0x80)
                length = 0;
            // Each further byte adds six bits: for C3 A4, 0x03 shifted by six and joined with 0x24
            // gives 0xE4, "ä".
            code = (code << 6) | (next & 0x3F);
        }
        // Steps on by one byte only, so that a good character right after a bad byte is still
        // read; each bad byte gives its own "_".
        if (length == 0) {
            units += u'_';
            ++i;
            continue;
        }
        // The range is tested before the cast to char16_t, which would cut a code above 0xFFFF
        // down to some other character.
        const bool forbidden = code < 0x20 || code > 0xFFFF || (code >= 0xD800 && code <= 0xDFFF) ||
                               std::u16string(u"*/:;?\\").find(static_cast<char16_t>(code)) != std::u16string::npos;
        units += forbidden ? u'_' : static_cast<char16_t>(code);
        i += length;
    }
    return units;
}

// Windows compares names without regard to letter case.
std::u16string Folded(std::u16string name)
{
    for (auto& unit : name)
        if (unit >= u'a' && unit <= u'z')
            unit = static_cast<char16_t>(unit - u'a' + u'A');
    return name;
}

// Turns a Joliet name back so that CheckNames can compare it with the original. JolietName lets no
// surrogates through, so each unit is a whole character of at most three bytes.
std::string Utf8Of(const std::u16string& units)
{
    std::string text;
    for (char16_t unit : units) {
        if (unit < 0x80) {
            text += static_cast<char>(unit);
        } else if (unit < 0x800) {
            text += static_cast<char>(0xC0 | (unit >> 6));
            text += static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            text += static_cast<char>(0xE0 | (unit >> 12));
            text += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    return text;
}

// The state of one walk. It keeps references to keepGoing and the tree, so both must outlive it,
// and the root must come already resolved because Inside compares paths as text.
class TWalker {
public:
    TWalker(std::string rootReal, const std::function<bool()>& keepGoing, TDiscTree& tree)
        : root(std::move(rootReal)), keepGoing(keepGoing), tree(tree)
    {}

    // False when the folder cannot be read.
    bool Folder(const std::string& source, const std::string& discPath, TOnTheWay& onTheWay, TDiscEntry& folder)
    {
        // The names are collected and the folder closed before any entry is looked at, so a deep
        // tree does not hold an open folder for every level.
        std::vector<std::string> names;
        {
            DIR* dir = ::opendir(source.c_str());
            if (!dir) {
                Find(discPath.empty() ? "\\" : discPath, std::string("cannot be read: ") + std::strerror(errno));
                return false;
            }
            while (const dirent* entry = ::readdir(dir)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..")
                    names.push_back(name);
            }
            ::closedir(dir);
        }
        // readdir promises no order; sorted, the same folder gives the same tree and the same
        // findings.
        std::sort(names.begin(), names.end());
        for (const auto& name : names) {
            if (keepGoing && !keepGoing())
                throw EPublishCancelled("Cancelled: nothing was written");
            TDiscEntry entry;
            std::string path = source;
            path.append("/").append(name);
            std::string discEntry = discPath;
            discEntry.append("\\").append(name);
            // On false, Entry or the Folder call below it has already noted the reason, so the
            // entry is simply dropped, a subfolder with all it holds.
            if (Entry(path, discEntry, name, onTheWay, entry))
                folder.children.push_back(std::move(entry));
        }
        // Done last, over the entries that were kept: a name that stays off the disc cannot clash
        // with another.
        CheckNames(discPath, folder.children);
        return true;
    }

private:
    // leftOut tells an entry missing from the disc from one that goes on it under a changed or
    // clashing name.
    void Find(const std::string& discPath, const std::string& problem, bool leftOut = true)
    {
        tree.findings.push_back({discPath, problem, leftOut});
    }

    bool Inside(const std::string& real) const
    {
        // The character after the root must be a slash: "/srv/disc" holds "/srv/disc/a" but not
        // "/srv/disc2". The root "/" ends in its slash already, so there the test is skipped.
        return real == root || (real.size() > root.size() && real.compare(0, root.size(), root) == 0 &&
                                (root == "/" || real[root.size()] == '/'));
    }

    // One folder entry; false when it stays off the disc.
    bool Entry(const std::string& path, const std::string& discPath, const std::string& name, TOnTheWay& onTheWay,
               TDiscEntry& entry)
    {
        // Judged by name before anything else, so the kind of the entry makes no difference.
        if (platform::IsStagedFileName(name)) {
            Find(discPath, "a temporary file that an interrupted write left behind");
            return false;
        }
        struct stat st {};
        // lstat describes a link itself; for a link, the stat further down replaces st with its
        // target, so that the rest treats the link as the file or folder it leads to.
        if (::lstat(path.c_str(), &st) != 0) {
            Find(discPath, std::string("cannot be read: ") + std::strerror(errno));
            return false;
        }
        std::string source = path;
        if (S_ISLNK(st.st_mode)) {
            const std::string link = LinkText(path);
            int error = 0;
            source = RealPath(path, error);
            if (source.empty()) {
                Find(discPath, error == ELOOP ? "a symbolic link to " + link + " whose links lead round in a loop"
                                              : "a symbolic link to " + link + ", which does not exist");
                return false;
            }
            if (!Inside(source)) {
                Find(discPath, "a symbolic link to " + link + ", outside the disc folder" +
                                   (source == link ? std::string() : " (" + source + ")"));
                return false;
            }
            if (::stat(source.c_str(), &st) != 0) {
                Find(discPath, std::string("cannot be read: ") + std::strerror(errno));
                return false;
            }
        }
        entry.name = name;
        entry.source = source;
        if (S_ISDIR(st.st_mode)) {
            const TFolderId id{st.st_dev, st.st_ino};
            // The map holds only the folders above this one. A link in \a that leads to \a is a
            // loop, while two links side by side to one folder are both followed and its files
            // taken twice.
            if (const auto loop = onTheWay.find(id); loop != onTheWay.end()) {
                Find(discPath, "leads back into " + (loop->second.empty() ? "\\" : loop->second) +
                                   ", a folder that holds it: a loop");
                return false;
            }
            entry.folder = true;
            onTheWay.emplace(id, discPath);
            const bool read = Folder(source, discPath, onTheWay, entry);
            // Taken out again once its contents are done, or a later sibling leading to the same
            // folder would pass for a loop.
            onTheWay.erase(id);
            return read;
        }
        if (!S_ISREG(st.st_mode)) {
            Find(discPath, std::string(SpecialKind(st.st_mode)) + ": a disc holds files and folders only");
            return false;
        }
        // Opened only to learn now, not halfway through an image, whether it can be read.
        // O_NONBLOCK keeps the call from hanging should a FIFO have taken the file's place since
        // the stat.
        const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            Find(discPath, std::string("cannot be read: ") + std::strerror(errno));
            return false;
        }
        ::close(fd);
        entry.size = static_cast<std::uint64_t>(st.st_size);
        entry.modified = Nanoseconds(st);
        ++tree.files;
        return true;
    }

    // Names the Joliet tree would cut or change, and names it would make equal.
    void CheckNames(const std::string& discPath, const std::vector<TDiscEntry>& entries)
    {
        std::map<std::u16string, std::string> seen;
        for (const auto& entry : entries) {
            const std::u16string joliet = JolietName(entry.name);
            const std::string path = discPath + "\\" + entry.name;
            if (joliet.size() > JolietNameLength)
                Find(path,
                     "a name of " + std::to_string(joliet.size()) + " characters: the disc holds at most " +
                         std::to_string(JolietNameLength),
                     false);
            else if (Utf8Of(joliet) != entry.name)
                Find(path, "a name the disc cannot hold as it is: it would become \"" + Utf8Of(joliet) + "\"", false);
            // Cut as the disc cuts it, then folded: "README.TXT" and "Readme.txt" share a key, and
            // so do "a:b" and "a*b", both "A_B". emplace keeps the first name, so every later one
            // is reported against that.
            const auto [at, added] = seen.emplace(Folded(joliet.substr(0, JolietNameLength)), entry.name);
            if (!added)
                Find(path, "has the same name on the disc as \"" + at->second + "\" (Windows ignores letter case)",
                     false);
        }
    }

    std::string root;
    const std::function<bool()>& keepGoing;
    TDiscTree& tree;
};

// Follows the recorded tree and collects disc paths. A file that has gone or can no longer be
// looked at counts as changed.
void Changed(const TDiscEntry& folder, const std::string& discPath, std::vector<std::string>& changed)
{
    for (const auto& entry : folder.children) {
        const std::string path = discPath + "\\" + entry.name;
        if (entry.folder) {
            Changed(entry, path, changed);
            continue;
        }
        struct stat st {};
        if (::stat(entry.source.c_str(), &st) != 0 || static_cast<std::uint64_t>(st.st_size) != entry.size ||
            Nanoseconds(st) != entry.modified)
            changed.push_back(path);
    }
}

} // namespace

TDiscTree WalkDiscFolder(const std::string& folder, const std::function<bool()>& keepGoing)
{
    int error = 0;
    const std::string root = RealPath(folder, error);
    struct stat st {};
    // error is 0 when the path resolved, so what exists but is no folder gets the text "not a
    // folder".
    if (root.empty() || ::stat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        throw EPublishError("Disc folder " + folder + ": " + (error ? std::strerror(error) : "not a folder"));
    TDiscTree tree;
    tree.root.folder = true;
    tree.root.source = root;
    // The root counts as on the way from the start, so a link back to it is a loop; its empty disc
    // path is shown as "\".
    TOnTheWay onTheWay{{{st.st_dev, st.st_ino}, ""}};
    // Folder notes a finding before it returns false, so there is a last one to take the reason
    // from.
    if (!TWalker(root, keepGoing, tree).Folder(root, "", onTheWay, tree.root))
        throw EPublishError("Disc folder " + folder + ": " + tree.findings.back().problem);
    return tree;
}

// An empty list means that every recorded file still has its size and modification time.
// WriteIsoImage asks this last, before it commits the image.
std::vector<std::string> ChangedSince(const TDiscTree& tree)
{
    std::vector<std::string> changed;
    Changed(tree.root, "", changed);
    return changed;
}
