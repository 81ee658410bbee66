#pragma once
// The maker's web site: its address is set when the program is configured; its host is installer
// text 8 in every language.

#include <string>

namespace velmo {

// Scheme and host, as configured ("http://www.velmo.com").
std::string WebSiteAddress();
// The host part of that address.
std::string WebSiteHost();
// The host part of an address: without its scheme, port, path, query or fragment.
std::string HostOfAddress(const std::string& address);

} // namespace velmo
