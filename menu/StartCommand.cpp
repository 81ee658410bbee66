/*
 * A command is cut into a program path and its arguments, and StartCommandLine joins them again
 * behind a drive. The disc is consulted only through `exists`, and only for unquoted commands.
 * FromRoot gives every program path the leading backslash that the joining relies on.
 */
#include "menu/StartCommand.h"

#include <vector>

namespace velmo {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string FromRoot(const std::string& path)
{
    return !path.empty() && path.front() == '\\' ? path : "\\" + path;
}

std::string AfterBlanks(const std::string& text, std::size_t from)
{
    while (from < text.size() && IsBlank(text[from]))
        ++from;
    return text.substr(from);
}

} // namespace

TStartCommand SplitStartCommand(const std::string& command, const std::function<bool(const std::string&)>& exists)
{
    TStartCommand split;
    if (!command.empty() && command.front() == '"') {
        const std::size_t close = command.find('"', 1);
        // The opening quote sits at 0, so the text between the quotes is close - 1 long; without a
        // closing quote the whole rest is the program and no arguments remain.
        split.Program = FromRoot(command.substr(1, close == std::string::npos ? std::string::npos : close - 1));
        split.Arguments = close == std::string::npos ? std::string() : AfterBlanks(command, close + 1);
        return split;
    }
    // Where the program may end: at the end, and at each blank after a non-blank; longest first.
    std::vector<std::size_t> ends{command.size()};
    // For "\My Setup\setup.exe /s" the ends are 22, 19 and 3; stopping at 1 keeps i - 1 in range.
    for (std::size_t i = command.size(); i-- > 1;)
        if (IsBlank(command[i]) && !IsBlank(command[i - 1]))
            ends.push_back(i);
    std::size_t end = ends.back(); // no part names a file: the first word
    for (std::size_t candidate : ends) {
        if (exists(FromRoot(command.substr(0, candidate)))) {
            end = candidate;
            break;
        }
    }
    split.Program = FromRoot(command.substr(0, end));
    split.Arguments = AfterBlanks(command, end);
    // Set only here: a quoted program returned earlier, with the flag still false.
    split.BlanksUnquoted = split.Program.find_first_of(" \t") != std::string::npos;
    return split;
}

std::string StartCommandLine(const std::string& drive, const TStartCommand& command)
{
    std::string line = "\"" + drive + command.Program + "\"";
    if (!command.Arguments.empty())
        line += " " + command.Arguments;
    return line;
}

} // namespace velmo
