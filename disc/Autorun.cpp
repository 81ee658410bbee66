/*
 * Builds the text of autorun.inf from the project's settings, taking the first of title and
 * product number that still has text after AutorunLabel has cleaned it.
 */
#include "disc/Autorun.h"

#include "platform/AsciiText.h"
#include "project/Globals.h"

namespace velmo {

std::string AutorunLabel(const std::string& text)
{
    std::string label;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        label += byte < 0x20 || byte == 0x7F ? ' ' : c;
    }
    label = TrimText(label);
    // The text is trimmed before the cut so that leading blanks do not use up the 32 characters,
    // and again after it because the cut may fall behind a blank.
    if (label.size() > AutorunLabelLength)
        label = TrimText(label.substr(0, AutorunLabelLength));
    return label;
}

std::string AutorunText(const TProjectSettings& p)
{
    std::string label = AutorunLabel(p.Title);
    if (label.empty())
        label = AutorunLabel(p.ProductNumber);
    std::string text = "[autorun]\r\n"
                       "open=Setup.exe\r\n"
                       "icon=Setup.exe,0\r\n";
    if (!label.empty())
        text += "label=" + label + "\r\n";
    text +=
        "action=" + (label.empty() ? std::string("Open the start menu") : "Open the " + label + " start menu") + "\r\n";
    return text;
}

} // namespace velmo
