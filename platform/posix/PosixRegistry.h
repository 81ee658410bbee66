#pragma once
// The registry keys the program uses, kept in the user's configuration folder on POSIX.
//
// Software\Velmo\<Name>                        -> $XDG_CONFIG_HOME/Velmo/<Name>.conf, a typed key file:
//                                                 one "name=dword:0000000a" or "name=sz:text" a line
// Software\Microsoft\Windows\CurrentVersion\Run -> $XDG_CONFIG_HOME/autostart, one <value>.desktop
//                                                 file for each value (strings only)
//
// $XDG_CONFIG_HOME defaults to ~/.config. A desktop user has no machine-wide settings he may
// write, so both roots name the same store. Any other key does not exist.

#include "platform/Platform.h"

#include <cstdint>
#include <string>

namespace velmo {

namespace platform::posix {

// The configuration folder; empty when neither XDG_CONFIG_HOME nor HOME gives an absolute one.
std::string ConfigHome();

// The Exec line of a desktop entry that runs a Windows-style command line: split by the Windows
// rules, each argument quoted as desktop entries require.
std::string DesktopExecLine(const std::string& commandLine);

RegistryResult OpenKey(const std::string& key, bool create);
RegistryResult ReadDword(const std::string& key, const std::string& name, std::uint32_t& value);
RegistryResult WriteDword(const std::string& key, const std::string& name, std::uint32_t value);
RegistryResult WriteString(const std::string& key, const std::string& name, const std::string& value);
RegistryResult ReadString(const std::string& key, const std::string& name, std::string& value);
RegistryResult ValueExists(const std::string& key, const std::string& name);
RegistryResult DeleteValue(const std::string& key, const std::string& name);

} // namespace platform::posix

} // namespace velmo
