// What an image's volume label may hold; shared by the image writer and the forms that ask for one.
#include "disc/uIsoImage.h"

#include <algorithm>

namespace {
std::size_t CharacterCount(const std::string& utf8)
{
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
} // namespace

std::string VolumeLabelProblem(const std::string& label)
{
    if (label.empty())
        return "a volume label cannot be empty";
    if (CharacterCount(label) > VolumeLabelLength)
        return "a volume label holds at most " + std::to_string(VolumeLabelLength) + " characters";
    for (char c : label) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return "a volume label cannot hold control characters";
    }
    return {};
}
