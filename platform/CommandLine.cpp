#include "platform/CommandLine.h"

namespace velmo {

namespace platform {
namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

std::vector<std::string> SplitCommandLine(const std::string& commandLine)
{
    std::vector<std::string> result;
    std::size_t i = 0;
    const std::size_t n = commandLine.size();
    while (i < n && IsBlank(commandLine[i]))
        ++i;
    if (i == n)
        return result;

    // The program: no escapes at all, so "C:\dir\" stays as it is.
    std::string program;
    if (commandLine[i] == '"') {
        ++i;
        while (i < n && commandLine[i] != '"')
            program += commandLine[i++];
        if (i < n)
            ++i;
    } else {
        while (i < n && !IsBlank(commandLine[i]))
            program += commandLine[i++];
    }
    result.push_back(program);

    while (true) {
        while (i < n && IsBlank(commandLine[i]))
            ++i;
        if (i == n)
            break;
        std::string argument;
        int quotes = 0; // odd while inside quotes
        while (i < n && !(IsBlank(commandLine[i]) && quotes == 0)) {
            char c = commandLine[i];
            if (c == '\\') {
                std::size_t backslashes = 0;
                while (i < n && commandLine[i] == '\\') {
                    ++backslashes;
                    ++i;
                }
                if (i < n && commandLine[i] == '"') {
                    argument.append(backslashes / 2, '\\');
                    if (backslashes % 2 == 1) {
                        argument += '"';
                        ++i;
                    }
                    // An even count leaves the quote to the branch below.
                } else {
                    argument.append(backslashes, '\\');
                }
            } else if (c == '"') {
                ++quotes;
                ++i;
                // A run of quotes: every third one (counting the opening quote) is literal.
                while (i < n && commandLine[i] == '"') {
                    if (++quotes == 3) {
                        argument += '"';
                        quotes = 0;
                    }
                    ++i;
                }
                if (quotes == 2)
                    quotes = 0;
            } else {
                argument += c;
                ++i;
            }
        }
        result.push_back(argument);
    }
    return result;
}

} // namespace platform

} // namespace velmo
