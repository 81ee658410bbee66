/*
 * Turns the arguments of the publish command into a request, runs it and reports how it went.
 * Parsing only checks that the arguments fit together; running loads the project, finds the
 * programs it needs and settles the signing before PublishDisc is called, so that bad input ends
 * early. PublishDisc then reports back through callbacks that share one progress line on standard
 * error, and its outcome, returned or thrown, becomes the exit status.
 */
#include "PublishCommand.h"

#include "ExitStatus.h"
#include "Interrupt.h"
#include "SourceFile.h"

#include "disc/Publish.h"
#include "disc/SetupExe.h"
#include "disc/SignCommand.h"
#include "project/ProjectFileIO.h"

#include "Console.h"

#include "project/Streams.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <sstream>

namespace velmo {

namespace {

// "37 % (185 of 500 MB)" on one line of the terminal, rewritten as it grows; kB below 1 MB.
class TProgressLine {
public:
    TProgressLine() : shown(ErrorIsTerminal()) {}
    // An exception that PublishCommand does not catch unwinds through here, so the message Main
    // prints for it starts on a new line.
    ~TProgressLine() { End(); }

    void Show(const char* what, std::uint64_t written, std::uint64_t total)
    {
        if (!shown || total == 0)
            return;
        // Multiplied before dividing, as these are whole numbers: 185 * 100 / 500 gives 37, where
        // 185 / 500 would give 0. A call that leaves the percentage unchanged draws nothing.
        const int percent = static_cast<int>(written * 100 / total);
        if (percent == lastPercent)
            return;
        lastPercent = percent;
        // The total picks the unit for both numbers: 500,000 bytes are shifted by 10 and shown as
        // 488 kB, 1,048,576 by 20 and shown as 1 MB.
        const int shift = total < (1u << 20) ? 10 : 20;
        std::fprintf(stderr, "\rWriting the %s: %3d %% (%llu of %llu %s)", what, percent,
                     static_cast<unsigned long long>(written >> shift), static_cast<unsigned long long>(total >> shift),
                     shift == 10 ? "kB" : "MB");
        std::fflush(stderr);
        open = true;
    }

    // Prints nothing when no line is open, so callers need not ask first. Forgetting the
    // percentage makes the next Show draw again even at the same value.
    void End()
    {
        if (open)
            std::fputc('\n', stderr);
        open = false;
        lastPercent = -1;
    }

private:
    bool shown;
    bool open = false;
    int lastPercent = -1;
};

// The certificate's password: the first line of the password file, else asked on the terminal
// without echo when standard input is one, else none. Never shown or passed on a command line.
std::optional<std::string> ReadPassword(const TPublishArguments& arguments)
{
    // Once a file is named the terminal is not asked: a file that cannot be used gives nullopt,
    // which the caller reports as an unreadable password file.
    if (!arguments.PasswordFile.empty()) {
        // A regular file only (a FIFO could wait for ever), and its first line of at most 4 KiB.
        if (SourceFileProblem(arguments.PasswordFile))
            return std::nullopt;
        std::string password;
        try {
            TFileStream file(arguments.PasswordFile, TFileStream::Mode::Read);
            password.resize(static_cast<std::size_t>(std::min<std::uint64_t>(file.Remaining(), 4096)));
            file.ReadBuffer(password.data(), password.size());
        } catch (const std::exception&) {
            return std::nullopt;
        }
        // Without a newline find gives npos and substr keeps the whole text. Windows line ends
        // leave a carriage return, which is removed next.
        password = password.substr(0, password.find('\n'));
        if (!password.empty() && password.back() == '\r')
            password.pop_back();
        return password;
    }
    if (!InputIsTerminal())
        return std::string();
    std::cerr << "Password of " << arguments.Certificate << ": " << std::flush;
    const std::string password = ReadHiddenLine();
    std::cerr << '\n';
    return password;
}

} // namespace

std::optional<TPublishArguments> ParsePublishArguments(const std::vector<std::string>& args)
{
    TPublishArguments parsed;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An option that comes last without its value matches none of the branches that need one
        // and falls to the "--" test, so "SOURCE DISC --iso" is refused. An option given twice
        // keeps its later value.
        const bool hasValue = i + 1 < args.size();
        if (arg == "--force")
            parsed.Force = true;
        else if (arg == "--iso" && hasValue)
            parsed.ImageFile = args[++i];
        else if (arg == "--download" && hasValue)
            parsed.DownloadFile = args[++i];
        else if (arg == "--label" && hasValue)
            parsed.Label = args[++i];
        else if (arg == "--setup-exe" && hasValue)
            parsed.SetupExe = args[++i];
        else if (arg == "--sign" && hasValue)
            parsed.Certificate = args[++i];
        else if (arg == "--sign-password-file" && hasValue)
            parsed.PasswordFile = args[++i];
        else if (arg == "--timestamp" && hasValue)
            parsed.Timestamp = args[++i];
        else if (arg == "--sign-command" && hasValue)
            parsed.SignCommand = args[++i];
        else if (arg.rfind("--", 0) == 0)
            return std::nullopt;
        else
            positional.push_back(arg);
    }
    // The password and the time stamp belong to a certificate's signature; a sign command stands
    // in place of the certificate.
    if (positional.size() != 2 ||
        (parsed.Certificate.empty() && (!parsed.PasswordFile.empty() || !parsed.Timestamp.empty())) ||
        (!parsed.Certificate.empty() && !parsed.SignCommand.empty()))
        return std::nullopt;
    parsed.Source = positional[0];
    parsed.DiscFolder = positional[1];
    return parsed;
}

// What is thrown before the try block, such as for a project that cannot be loaded, is not caught
// here but reaches Main, which prints it and returns ExitBadInput.
int PublishCommand(const TPublishArguments& arguments, const std::string& programPath)
{
    const TProjectSettings project = LoadSourceProject(arguments.Source);
    TPublishRequest request;
    request.DiscFolder = arguments.DiscFolder;
    request.ImageFile = arguments.ImageFile;
    request.Label = arguments.Label;
    request.Force = arguments.Force;
    request.SetupExe = arguments.SetupExe.empty() ? FindSetupExe(programPath) : arguments.SetupExe;
    if (request.SetupExe.empty()) {
        std::cerr << "setupdat: " << SetupExeMissingText() << '\n';
        return ExitBadInput;
    }
    request.DownloadFile = arguments.DownloadFile;
    if (!request.DownloadFile.empty()) {
        request.DownloadUnpacker = FindDownloadUnpacker(programPath);
        if (request.DownloadUnpacker.empty()) {
            std::cerr << "setupdat: " << DownloadUnpackerMissingText() << '\n';
            return ExitBadInput;
        }
    }
    if (!arguments.Certificate.empty()) {
        const auto password = ReadPassword(arguments);
        if (!password) {
            std::cerr << "setupdat: cannot read the password file " << arguments.PasswordFile << '\n';
            return ExitBadInput;
        }
        // The values go in by position, so their order must match the members of Signing. The
        // command stays empty here, as the parser refuses a certificate together with a sign
        // command.
        request.Signing = {arguments.Certificate, *password, arguments.Timestamp, {}};
    }
    if (!arguments.SignCommand.empty()) {
        if (const auto refusal = SignCommandRefusal(arguments.SignCommand)) {
            std::cerr << "setupdat: " << *refusal << '\n';
            return ExitBadInput;
        }
        request.Signing.Command = arguments.SignCommand;
    }

    StopOnInterrupt();
    // Declared outside the try block because the callbacks hold it by reference and the catch
    // clauses still have to end its line.
    TProgressLine progress;
    TPublishEvents events;
    events.Checked = [](const TDiscReport& report) { std::cout << ReportText(report) << std::flush; };
    events.KeepGoing = [] { return !Interrupted(); };
    events.ImageProgress = [&](std::uint64_t written, std::uint64_t total) { progress.Show("image", written, total); };
    events.DownloadProgress = [&](std::uint64_t read, std::uint64_t total) {
        progress.Show("download program", read, total);
    };
    // The line is ended first, or the warning would run on from the progress text. When both an
    // image and a download program are asked for, the warning names the image.
    events.LeftOut = [&](const TTreeFinding& finding) {
        progress.End();
        std::cerr << "setupdat: warning: left out of the " << (request.ImageFile.empty() ? "download program" : "image")
                  << ": " << Printable(finding.Path) << ": " << Printable(finding.Problem) << '\n';
    };
    events.SignCommandOutput = [&](const std::string& output) {
        std::cerr << "The sign command said:\n";
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            std::cerr << "  " << Printable(line) << '\n';
        }
    };
    events.Wrote = [&](const std::string& file) {
        progress.End();
        std::cout << "Wrote " << file << '\n' << std::flush;
    };
    try {
        const TPublishResult result = PublishDisc(project, request, events);
        progress.End();
        // A check that found something is a result, not an exception, and has its own exit status
        // so that a script can tell it from bad input.
        if (!result.Published) {
            std::cerr << "setupdat: nothing was written: the check found what is listed above "
                         "(--force publishes anyway)\n";
            return ExitIncomplete;
        }
        return ExitOk;
    } catch (const EPublishCancelled& error) {
        // The progress object outlives the try block, so its destructor has not run yet and the
        // line must be ended before the message.
        progress.End();
        std::cerr << "setupdat: " << error.what() << '\n';
        return ExitCancelled;
    } catch (const EPublishError& error) {
        progress.End();
        std::cerr << "setupdat: " << error.what() << '\n';
        return ExitBadInput;
    }
}

} // namespace velmo
