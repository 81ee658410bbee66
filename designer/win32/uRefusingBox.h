#pragma once
// A text box that takes only what the setup data file can store: on each change, a text the
// refusal names is replaced by the text last taken, with the refusal shown in a balloon beneath
// the box.

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

using TRefusal = std::function<std::optional<std::string>(const std::string& utf8)>;

// Called on the box's EN_CHANGE. The new text (UTF-8) when it is taken; none when it was refused
// or when the change is the box being put back.
std::optional<std::string> TakeOrRefuse(HWND box, std::wstring& accepted, const TRefusal& refusal);
