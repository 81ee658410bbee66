/*
 * Runs the maker's own sign command on a program and accepts the result only if the file proves
 * it. The command text is checked first, then the path is put in for the placeholder and the line
 * is run under the signing time limit. The outcome is judged from the run itself, from the
 * signature read back out of the file, and from a comparison with the bytes held before the run.
 * Failures leave as exceptions, with the tail of the command's output where that helps.
 */
#include "disc/SignCommand.h"

#include "disc/IsoImage.h"
#include "disc/Signature.h"
#include "platform/CommandRun.h"
#include "project/Streams.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace velmo {

namespace {

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char may hold for non-ASCII bytes.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The whole file, to tell whether the command changed it.
std::string Contents(const std::string& path)
{
    TFileStream file(path, TFileStream::Mode::Read);
    std::string bytes(static_cast<std::size_t>(file.Remaining()), '\0');
    file.ReadBuffer(bytes.data(), bytes.size());
    return bytes;
}

// The text's lines, without their line ends and blanks at their ends; empty lines left out.
std::vector<std::string> Lines(const std::string& text, const char* separators)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // When no separator is left, `end` is the text's size and `start` becomes one more, which ends
    // the loop. The `<=` lets the pass at `start == size` run; it yields an empty piece, which is
    // dropped.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(separators, start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The output's last three lines, for a message.
std::string Tail(const std::string& output)
{
    // With five lines a to e the loop starts at index 2 and gives ": c / d / e". With three or
    // fewer it starts at 0, as the unsigned subtraction would wrap. No output gives an empty text,
    // so the result can be appended to a message as it is.
    const std::vector<std::string> lines = Lines(output, "\n");
    std::string text;
    for (std::size_t i = lines.size() > 3 ? lines.size() - 3 : 0; i < lines.size(); ++i)
        text += (text.empty() ? ": " : " / ") + lines[i];
    return text;
}

} // namespace

// The checks run from the plainest mistake to the subtlest, and the first that applies is
// reported.
std::optional<std::string> SignCommandRefusal(const std::string& command)
{
    if (command.find_first_not_of(" \t") == std::string::npos)
        return "The sign command is empty.";
    if (command.find(SignCommandPlaceholder) == std::string::npos)
        return std::string("The sign command does not name the program: write ") + SignCommandPlaceholder +
               " where the path of Setup.exe goes.";
    if (command.find_first_of("\r\n") != std::string::npos)
        return "The sign command is one line.";
    // The options of the usual signing tools that take a password, PIN or secret itself (a file
    // that holds one, as -readpass takes, is the tool's own store).
    static const char* const secretOptions[] = {"/p",
                                                "-p",
                                                "-pass",
                                                "--pass",
                                                "-password",
                                                "--password",
                                                "/password",
                                                "-storepass",
                                                "--storepass",
                                                "-keypass",
                                                "--keypass",
                                                "-pin",
                                                "--pin",
                                                "/pin",
                                                "-secret",
                                                "--secret",
                                                "-kvs",
                                                "--client-secret",
                                                "--azure-key-vault-client-secret",
                                                "-azure-key-vault-client-secret"};
    // `Lines` serves here to split the command into words at blanks and tabs.
    for (const std::string& word : Lines(command, " \t")) {
        // Cutting at the first "=" or ":" catches values joined to their option: "/P:abc" becomes
        // "/p" and matches. The whole option is compared, so "-path" is not taken for "-p". The
        // message quotes only this cut part, which keeps the value out of it.
        const std::string option = Lower(word.substr(0, word.find_first_of("=:")));
        for (const char* secret : secretOptions)
            if (option == secret)
                return "The sign command gives a password or secret (" + option +
                       "): let the signing tool ask its token or service, or read it from its own store; a password "
                       "is never kept in a command.";
    }
    return std::nullopt;
}

std::string SignCommandLine(const std::string& command, const std::string& file)
{
    const std::string placeholder = SignCommandPlaceholder;
    const std::string quoted = platform::QuotedForCommandLine(file);
    std::string line;
    std::size_t from = 0;
    // The search goes on in `command` behind each placeholder, not in the built `line`, so a path
    // that itself contains "{file}" is not expanded again. With "a {file} b {file}" the loop adds
    // "a " and the path, then " b " and the path; the rest after the loop is empty.
    for (std::size_t at; (at = command.find(placeholder, from)) != std::string::npos; from = at + placeholder.size())
        line += command.substr(from, at - from) + quoted;
    return line + command.substr(from);
}

void RunSignCommand(const std::string& command, const std::string& program, const std::function<bool()>& keepGoing,
                    std::string& output)
{
    // Refusing comes before the file is read or anything is started; `output` is then left as it
    // was.
    if (const auto refusal = SignCommandRefusal(command))
        throw EPublishError("Cannot sign Setup.exe: " + *refusal);
    // Must be read before the run, since the command changes the program in place.
    const std::string before = Contents(program);
    const platform::TCommandRun run =
        platform::RunCommandLine(SignCommandLine(command, program), SigningTimeLimit(), keepGoing);
    // Handed over before the checks below, so the caller has the output even when one of them
    // throws.
    output = run.Output;
    if (!run.Started)
        throw EPublishError("Cannot sign Setup.exe: the sign command could not be started");
    // Being cancelled and running out of time are told apart before the exit status is looked at,
    // so a stopped command is not reported as one that failed by itself.
    if (run.Cancelled)
        throw EPublishCancelled("Cancelled: nothing was written");
    if (run.TimedOut)
        throw EPublishError("Cannot sign Setup.exe: the sign command did not end within " +
                            std::to_string(SigningTimeLimit()) + " seconds" + Tail(run.Output));
    if (run.Status != 0)
        throw EPublishError("Cannot sign Setup.exe: the sign command ended with status " + std::to_string(run.Status) +
                            Tail(run.Output));
    // An exit status of 0 is not taken as proof; the file is read back. `Problem` is tested first
    // because the other fields mean little when nothing could be read.
    const TSignatureInfo signature = ReadSignature(program);
    if (!signature.Problem.empty())
        throw EPublishError("Cannot sign Setup.exe: after the sign command its signature cannot be read: " +
                            signature.Problem);
    if (!signature.IsSigned)
        throw EPublishError("Cannot sign Setup.exe: the sign command left it unsigned" + Tail(run.Output));
    if (!signature.Intact)
        throw EPublishError("Cannot sign Setup.exe: after the sign command its signature does not cover it");
    // A program that was signed beforehand passes all the checks above even if the command did
    // nothing. Only the comparison with the earlier bytes shows that.
    if (Contents(program) == before)
        throw EPublishError("Cannot sign Setup.exe: the sign command did not change it (was it signed already?)");
}

} // namespace velmo
