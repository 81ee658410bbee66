/*
 * Maps disc paths onto a file system that tells letter case apart. ResolveDiscPath unifies the
 * slashes, checks that the path lies under the drive and reduces the rest to plain names. It then
 * rebuilds the path from the top, asking FindNameIgnoringCase for the real spelling of each name
 * in the folder resolved so far.
 */
#include "platform/posix/PosixPaths.h"

#include "platform/AsciiText.h"

#include <dirent.h>

#include <algorithm>
#include <vector>

namespace velmo {

namespace platform::posix {
namespace {

std::string Slashed(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

} // namespace

std::string FindNameIgnoringCase(const std::string& folder, const std::string& name)
{
    DIR* dir = opendir(folder.empty() ? "/" : folder.c_str());
    if (!dir)
        return std::string();
    std::vector<std::string> matches;
    while (const dirent* entry = readdir(dir)) {
        std::string entryName = entry->d_name;
        if (entryName == name) {
            // This early return needs its own closedir, or the directory stream would leak.
            closedir(dir);
            return entryName;
        }
        if (EqualIgnoringCaseAZ(entryName, name))
            matches.push_back(entryName);
    }
    closedir(dir);
    if (matches.empty())
        return std::string();
    // readdir has no fixed order, so taking the smallest name keeps the choice the same from run
    // to run.
    return *std::min_element(matches.begin(), matches.end());
}

std::string ResolveDiscPath(const std::string& drive, const std::string& path)
{
    std::string slashed = Slashed(path);
    std::string root = Slashed(drive);
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    // The character after the root must be a slash, or "/disc2/a" would count as lying below
    // "/disc".
    if (root.empty() || slashed.compare(0, root.size(), root) != 0 ||
        (slashed.size() > root.size() && slashed[root.size()] != '/'))
        return slashed;

    // The names below the drive, with "." dropped and ".." going up no further than the drive.
    std::vector<std::string> names;
    // start rests on the slash before a name. Below "/disc", "/A/../b" pushes "A", pops it and
    // leaves just "b"; doubled slashes give empty names, which are dropped.
    std::size_t start = root.size();
    while (start < slashed.size()) {
        std::size_t end = slashed.find('/', start + 1);
        if (end == std::string::npos)
            end = slashed.size();
        std::string name = slashed.substr(start + 1, end - start - 1);
        if (name == "..") {
            if (!names.empty())
                names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        start = end;
    }

    std::string result = root == "/" ? std::string() : root;
    bool lookUp = true;
    for (const std::string& name : names) {
        std::string actual;
        if (lookUp)
            actual = FindNameIgnoringCase(result.empty() ? "/" : result, name);
        if (actual.empty()) {
            actual = name;
            lookUp = false; // below a missing name nothing can match
        }
        result += '/';
        result += actual;
    }
    return result.empty() ? std::string(1, '/') : result;
}

} // namespace platform::posix

} // namespace velmo
