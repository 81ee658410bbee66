#pragma once
// A text box that takes only what the setup data file can store: on each change, the characters
// the refusal names are left out and the rest is taken, with the refusal shown in a tip beneath the
// box that every system draws (a tracking tooltip, not a balloon some systems never show).

#include "gui/win32/Edit.h"

#include <functional>
#include <optional>
#include <string>

namespace velmo {

using TRefusal = std::function<std::optional<std::string>(const std::string& utf8)>;

// Called on the box's EN_CHANGE. The new text (UTF-8) when it is taken, refused characters left
// out; none when the change is the box being put back.
std::optional<std::string> TakeOrRefuse(const TEdit& box, std::wstring& accepted, const TRefusal& refusal);

} // namespace velmo
