/*
 * Names a colour by two lookups, first the standard colours by value and then the system colours
 * by index. The printed descriptions build on that: FontDescription calls ColorDescription, which
 * calls ColorIdent and takes its empty result as the signal to print hex digits.
 */
#include "designer/core/FontDescription.h"

#include "platform/AsciiText.h"

#include <array>
#include <cstdio>
#include <string>
#include <utility>

namespace velmo {

namespace {

// The standard colours, as 0x00BBGGRR.
const std::array<std::pair<std::uint32_t, const char*>, 17> standardColors = {{
    {0x000000, "clBlack"},
    {0x000080, "clMaroon"},
    {0x008000, "clGreen"},
    {0x008080, "clOlive"},
    {0x800000, "clNavy"},
    {0x800080, "clPurple"},
    {0x808000, "clTeal"},
    {0x808080, "clGray"},
    {0xC0C0C0, "clSilver"},
    {0x0000FF, "clRed"},
    {0x00FF00, "clLime"},
    {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},
    {0xFF00FF, "clFuchsia"},
    {0xFFFF00, "clAqua"},
    {0xFFFFFF, "clWhite"},
    {0x1FFFFFFF, "clNone"},
}};

// The system colours: 0x80000000 plus the index into this table.
const std::array<const char*, 25> systemColors = {
    "clScrollBar",    "clBackground",     "clActiveCaption", "clInactiveCaption", "clMenu",
    "clWindow",       "clWindowFrame",    "clMenuText",      "clWindowText",      "clCaptionText",
    "clActiveBorder", "clInactiveBorder", "clAppWorkSpace",  "clHighlight",       "clHighlightText",
    "clBtnFace",      "clBtnShadow",      "clGrayText",      "clBtnText",         "clInactiveCaptionText",
    "clBtnHighlight", "cl3DDkShadow",     "cl3DLight",       "clInfoText",        "clInfoBk",
};

constexpr std::uint32_t systemColorBase = 0x80000000u;

} // namespace

std::vector<std::int32_t> StandardColors()
{
    std::vector<std::int32_t> colors;
    // clNone stays in the table so that ColorIdent can name it, but it is skipped here, which
    // leaves sixteen of the seventeen entries.
    for (const auto& [value, name] : standardColors)
        if (std::string(name) != "clNone")
            colors.push_back(static_cast<std::int32_t>(value));
    return colors;
}

std::string ColorIdent(std::int32_t color)
{
    // A system colour is negative as a signed number; the unsigned form lets it be compared with
    // the base and reduced to an index.
    const auto value = static_cast<std::uint32_t>(color);
    for (const auto& [known, name] : standardColors)
        if (known == value)
            return name;
    // The first test keeps the subtraction from wrapping, the second keeps the index inside the
    // table. 0x8000000F gives index 15, "clBtnFace"; 0x80000018 is the last entry, and 0x80000019
    // has no name.
    if (value >= systemColorBase && value - systemColorBase < systemColors.size())
        return systemColors[value - systemColorBase];
    return {};
}

std::string ColorDescription(std::int32_t color)
{
    std::string ident = ColorIdent(color);
    if (ident.empty()) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "$%08X", static_cast<unsigned>(static_cast<std::uint32_t>(color)));
        return hex;
    }
    // Both tables start every name with "cl", so two characters can be dropped without a test.
    return LowerCaseAZ(ident.substr(2));
}

std::string FontDescription(const TFont& font)
{
    std::string text = "\"" + font.Name + "\"";
    if (font.Bold)
        text += ", bold";
    if (font.Italic)
        text += ", italic";
    if (font.Underline)
        text += ", underline";
    if (font.StrikeOut)
        text += ", strikeout";
    if (!font.Bold && !font.Italic && !font.Underline && !font.StrikeOut)
        text += ",normal";
    text += ", " + std::to_string(font.Size) + "pt";
    text += ", " + ColorDescription(font.Color);
    return text;
}

} // namespace velmo
