/*
 * Does the terminal work through the C runtime and the console API; changes to the console's echo
 * and output code page are undone, the first after the line, the second at exit.
 */
#include "Console.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace velmo {

bool ErrorIsTerminal()
{
    return ::_isatty(_fileno(stderr)) != 0;
}

bool InputIsTerminal()
{
    return ::_isatty(_fileno(stdin)) != 0;
}

std::string ReadHiddenLine()
{
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    const bool quiet = GetConsoleMode(input, &mode) != 0;
    // GetConsoleMode fails for a pipe or file, which has no echo to switch off.
    if (quiet)
        SetConsoleMode(input, mode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
    std::string line;
    std::getline(std::cin, line);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (quiet)
        SetConsoleMode(input, mode);
    return line;
}

namespace {

// Kept at namespace scope because an atexit handler takes no arguments.
UINT consolePage = 0;

void RestoreConsolePage()
{
    SetConsoleOutputCP(consolePage);
}

} // namespace

void WriteStreamsAsBytes()
{
    ::_setmode(_fileno(stdout), _O_BINARY);
    ::_setmode(_fileno(stderr), _O_BINARY);
    // The texts are UTF-8: a console shows them as such while the program runs.
    if (::_isatty(_fileno(stdout)) || ::_isatty(_fileno(stderr))) {
        consolePage = GetConsoleOutputCP();
        // The handler is registered only after a successful change, so a console already on UTF-8
        // is left alone.
        if (consolePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8))
            std::atexit(RestoreConsolePage);
    }
}

} // namespace velmo
