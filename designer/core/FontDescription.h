#pragma once
// How the printed summary names a font and a colour: the toolkit's colour identifiers without
// their "cl", or "$" and eight hex digits for a colour that has none.

#include "project/Font.h"

#include <cstdint>
#include <string>

#include <vector>

namespace velmo {

// The sixteen standard colours, black to white, as 0x00BBGGRR.
std::vector<std::int32_t> StandardColors();
// "clBtnFace" for 0x8000000F; empty when the colour has no identifier.
std::string ColorIdent(std::int32_t color);
// The identifier without "cl", in lower case ("btnface", "3dlight", "white"), else "$0012ABCD".
std::string ColorDescription(std::int32_t color);
// "\"Arial\", bold, 26pt, white"; a font with no style gets ",normal" after its name.
std::string FontDescription(const TFont& font);

} // namespace velmo
