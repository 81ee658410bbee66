#pragma once
// The platform's texts are UTF-8; the Windows functions it calls take UTF-16. Their errors become
// errno values, so that both systems give the same messages.

#include <string>

namespace velmo {

namespace platform::win32 {

std::wstring Utf8ToWide(const std::string& text);
std::string WideToUtf8(const std::wstring& text);

// The errno value closest to a Windows error code (GetLastError()).
int ErrnoOf(unsigned long error);

} // namespace platform::win32

} // namespace velmo
