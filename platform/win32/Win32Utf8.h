#pragma once
// The platform's texts are UTF-8; the Windows functions it calls take UTF-16.

#include <string>

namespace platform::win32 {

std::wstring Utf8ToWide(const std::string& text);
std::string WideToUtf8(const std::wstring& text);

} // namespace platform::win32
