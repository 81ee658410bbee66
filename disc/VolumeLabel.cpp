// What an image's volume label may hold; shared by the image writer and the forms that ask for one.
// The image keeps the label twice: as up to 32 bytes of UTF-8 in the primary descriptor, which a
// longer label would have cut inside a character, and in UTF-16 in the Joliet descriptor, which
// holds no character beyond UTF-16's first plane nor any of * / : ; ? \.
#include "disc/IsoImage.h"

#include "project/CodePages.h"

#include <string_view>

namespace velmo {

namespace {

// The characters of UTF-8 text; false for bytes that are not UTF-8.
bool Decode(const std::string& utf8, std::u32string& characters)
{
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = DecodeUtf8(utf8, i);
        if (!c)
            return false;
        characters += *c;
    }
    return true;
}

} // namespace

std::optional<std::string> VolumeLabelProblem(const std::string& label)
{
    std::u32string characters;
    if (!Decode(label, characters))
        return "a volume label must be UTF-8 text";
    if (label.find_first_not_of(' ') == std::string::npos)
        return "a volume label cannot be blank";
    if (characters.size() > VolumeLabelLength)
        return "a volume label holds at most " + std::to_string(VolumeLabelLength) + " characters";
    if (label.size() > VolumeLabelLength)
        return "a volume label holds at most " + std::to_string(VolumeLabelLength) +
               " bytes of UTF-8: a letter outside ASCII takes two or three";
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i];
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
            return "a volume label cannot hold control characters";
        if (c > 0xFFFF || std::u32string_view(U"*/:;?\\").find(c) != std::u32string_view::npos)
            return "a volume label cannot hold the character at position " + std::to_string(i + 1);
    }
    return std::nullopt;
}

std::string VolumeLabelFrom(const std::string& utf8)
{
    std::u32string characters;
    std::string label;
    if (!Decode(utf8, characters))
        return label;
    for (char32_t c : characters) {
        std::string one;
        if (c > 0xFFFF || c < 0x20 || (c >= 0x7F && c < 0xA0) ||
            std::u32string_view(U"*/:;?\\").find(c) != std::u32string_view::npos)
            one = "_";
        else if (c < 0x80)
            one = static_cast<char>(c);
        else if (c < 0x800)
            one = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        else
            one = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                   static_cast<char>(0x80 | (c & 0x3F))};
        if (label.size() + one.size() > VolumeLabelLength)
            break;
        label += one;
    }
    return label;
}

} // namespace velmo
