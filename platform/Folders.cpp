/*
 * Both checks answer false for an empty path without a lookup, and judge a link by its target.
 */
#include "platform/Folders.h"

namespace velmo {

namespace platform::folders {

bool IsFolder(const std::string& path)
{
    return !path.empty() && Look(path, true).Kind == TEntryInfo::TKind::Folder;
}

bool IsFile(const std::string& path)
{
    return !path.empty() && Look(path, true).Kind == TEntryInfo::TKind::File;
}

} // namespace platform::folders

} // namespace velmo
