#pragma once
// The system's open and save boxes for one kind of file, and its folder picker. Paths are UTF-8;
// empty when the user cancels.

#include <windows.h>

#include <string>

namespace velmo {

// `filter` as OPENFILENAME takes it ("Data files (*.dat)\0*.dat\0"); `extension` is added to a
// name typed without one (none: nullptr). Save asks before replacing a file.
std::string AskFileNameWin32(HWND owner, bool save, const wchar_t* filter, const wchar_t* extension,
                             const std::string& proposed);

std::string AskFolderNameWin32(HWND owner, const wchar_t* title, const std::string& start);

} // namespace velmo
