#pragma once
// autorun.inf, the file that makes Windows start the menu when the disc goes in: it names
// Setup.exe as the program and its icon, the drive's label in Explorer and the text of the
// AutoPlay dialog's entry.

#include "project/Globals.h"

#include <cstddef>
#include <string>

namespace velmo {

// Explorer shows at most this many characters of a drive's label.
constexpr std::size_t AutorunLabelLength = 32;

// The drive label from a text of the project (Windows-1252 bytes): line breaks and other control
// characters, which would end the entry and start another, become blanks; blanks at the ends go;
// it is cut to AutorunLabelLength.
std::string AutorunLabel(const std::string& text);

// The whole file for `project` (Windows-1252 bytes, CR LF lines): the
// label is the product title, or the product number when the title is blank.
std::string AutorunText(const TProjectSettings& project);

} // namespace velmo
