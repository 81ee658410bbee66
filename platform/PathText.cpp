/*
 * Plain string work that cuts the drive out of a path, or gives its last name a new extension,
 * without asking the system.
 */
#include "platform/PathText.h"

namespace velmo {

namespace platform {

std::string WindowsDriveOf(const std::string& path)
{
    if (path.size() >= 2 && path[1] == ':')
        return path.substr(0, 2);
    if (path.size() >= 2 && (path[0] == '\\' || path[0] == '/') && path[0] == path[1]) {
        // \\server\share: the drive reaches to the end of the share name.
        std::size_t server = path.find_first_of("\\/", 2);
        if (server == std::string::npos || server == 2)
            return std::string();
        // Without a further separator this is npos, and substr keeps the whole text:
        // \\server\share comes back as it is.
        std::size_t share = path.find_first_of("\\/", server + 1);
        return path.substr(0, share);
    }
    return std::string();
}

std::string WithDatExtension(const std::string& path)
{
    std::size_t nameStart = path.find_last_of("\\/:");
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    std::size_t dot = path.rfind('.');
    // In /a.b/Setup the dot is at 2 and the name starts at 5, so the dot is the folder's.
    if (dot == std::string::npos || dot < nameStart)
        return path + ".DAT";
    return path.substr(0, dot) + ".DAT";
}

} // namespace platform

} // namespace velmo
