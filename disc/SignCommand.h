#pragma once
// The sign command: a command line the maker writes for the tool that signs with their key (a
// hardware token, a cloud signing service, any script), "{file}" standing for the program to
// sign, as installer builders' sign-tool settings have it. It runs on a private copy of
// Setup.exe before anything is written to the disc folder. Since a key no longer lives in a file,
// the command names no password: the tool asks its token or service itself.

#include <functional>
#include <optional>
#include <string>

namespace velmo {

inline constexpr const char* SignCommandPlaceholder = "{file}";

// Why a sign command cannot be used (none: it can): empty, without "{file}", or giving a password
// or secret on the command line. The reason never repeats the command.
std::optional<std::string> SignCommandRefusal(const std::string& command);

// The command line run for `file`: each "{file}" replaced by the path, quoted for the interpreter.
std::string SignCommandLine(const std::string& command, const std::string& file);

// Runs the sign command on `program` (a copy the caller owns) and checks what came back. Fails
// with EPublishError saying why (the command's exit status, a time limit, a program that is still
// unsigned or unchanged, or whose signature does not cover it), the command's last output lines
// included but never the command itself; EPublishCancelled when `keepGoing` stopped it. The
// command's output goes to `output` either way.
void RunSignCommand(const std::string& command, const std::string& program, const std::function<bool()>& keepGoing,
                    std::string& output);

} // namespace velmo
