#include "project/MessageText.h"

namespace velmo {

std::string OneSentencePerLine(const std::string& text)
{
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        lines += c;
        if ((c != '.' && c != '?' && c != '!') || i + 1 >= text.size() || (text[i + 1] != ' ' && text[i + 1] != '\t'))
            continue;
        // The blanks after the sentence's end become one line break.
        while (i + 1 < text.size() && (text[i + 1] == ' ' || text[i + 1] == '\t'))
            ++i;
        lines += '\n';
    }
    return lines;
}

} // namespace velmo
