#include "platform/Folders.h"

namespace platform::folders {

bool IsFolder(const std::string& path)
{
    return !path.empty() && Look(path, true).kind == TEntryInfo::TKind::Folder;
}

bool IsFile(const std::string& path)
{
    return !path.empty() && Look(path, true).kind == TEntryInfo::TKind::File;
}

} // namespace platform::folders
