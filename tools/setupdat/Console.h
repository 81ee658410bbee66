#pragma once
// What setupdat needs of the terminal (a console window on Windows): whether its streams are one,
// a line typed without echo, and standard output that writes its bytes as they are.

#include <string>

namespace velmo {

bool ErrorIsTerminal();
bool InputIsTerminal();
// A line typed on the terminal, not shown while typed.
std::string ReadHiddenLine();
// Standard output and error write "\n" as it is (Windows would write "\r\n"), so that a dump is
// the same bytes on both systems.
void WriteStreamsAsBytes();

} // namespace velmo
