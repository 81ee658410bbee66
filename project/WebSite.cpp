/*
 * Cuts the host out of the configured address by plain text search.
 */
#include "project/WebSite.h"

namespace velmo {

std::string WebSiteAddress()
{
    return VELMO_WEB_SITE;
}

std::string WebSiteHost()
{
    return HostOfAddress(WebSiteAddress());
}

std::string HostOfAddress(const std::string& address)
{
    auto scheme = address.find("://");
    std::string host = scheme == std::string::npos ? address : address.substr(scheme + 3);
    // Without any of these characters find_first_of gives npos, and substr keeps the whole rest.
    return host.substr(0, host.find_first_of("/:?#"));
}

} // namespace velmo
