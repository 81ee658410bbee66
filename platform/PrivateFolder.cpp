/*
 * Makes a folder for temporary files and takes it away again with its files, turning the file
 * layer's error number into a reason in words.
 */
#include "platform/CommandRun.h"
#include "platform/FileOps.h"
#include "platform/Folders.h"

#include <cstring>

namespace velmo {

namespace platform {

TResult<std::string> MakePrivateFolder()
{
    int error = 0;
    std::string folder = fileops::MakePrivateFolder(fileops::TemporaryFolder(), "velmo-", error);
    if (folder.empty())
        return Failed("no folder could be made in the temporary folder: " + std::string(std::strerror(error)));
    return folder;
}

void RemovePrivateFolder(const std::string& folder)
{
    if (folder.empty())
        return;
    // The files go first, because only an empty folder can be removed.
    if (const auto names = folders::ListNames(folder))
        for (const auto& name : *names)
            fileops::Remove(folders::Join(folder, name));
    fileops::RemoveFolder(folder);
}

} // namespace platform

} // namespace velmo
