/*
 * Answers the terminal questions through isatty and reads a hidden line by switching off the echo
 * flag around one getline.
 */
#include "Console.h"

#include <termios.h>
#include <unistd.h>

#include <iostream>

namespace velmo {

bool ErrorIsTerminal()
{
    return ::isatty(STDERR_FILENO) != 0;
}

bool InputIsTerminal()
{
    return ::isatty(STDIN_FILENO) != 0;
}

std::string ReadHiddenLine()
{
    termios old{};
    const bool quiet = ::tcgetattr(STDIN_FILENO, &old) == 0;
    // Input that is no terminal has no settings to change or restore; its line is read as it
    // comes.
    if (quiet) {
        termios silent = old;
        silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    }
    std::string line;
    std::getline(std::cin, line);
    if (quiet)
        ::tcsetattr(STDIN_FILENO, TCSANOW, &old);
    return line;
}

void WriteStreamsAsBytes()
{}

} // namespace velmo
