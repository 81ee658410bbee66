/*
 * Reads the arguments of a publish run and carries it out: it loads the project, settles on a
 * setup program, and hands PublishDisc a request with callbacks. The callbacks send the report and
 * the written files to standard output, and progress and warnings to standard error. The progress
 * line stays open without a newline, so it is ended before a message that may follow it. The
 * outcome is returned as an exit status.
 */
#include "uPublishCommand.h"

#include "uExitStatus.h"
#include "uInterrupt.h"
#include "uSourceFile.h"

#include "disc/uPublish.h"
#include "disc/uSetupExe.h"
#include "platform/Platform.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace {

// "37 % (185 of 500 MB)" on one line of the terminal, rewritten as it grows; kB below 1 MB.
class TProgressLine {
public:
    TProgressLine() : shown(isatty(STDERR_FILENO) != 0) {}
    ~TProgressLine() { End(); }

    void Show(std::uint64_t written, std::uint64_t total)
    {
        // A zero total has to stop here, as the percentage divides by it.
        if (!shown || total == 0)
            return;
        const int percent = static_cast<int>(written * 100 / total);
        // Redraws only when the whole percent changes; the initial -1 lets 0 % through.
        if (percent == lastPercent)
            return;
        lastPercent = percent;
        // The shift turns bytes into the printed unit: 524288000 >> 20 shows as 500 MB, while
        // 524288 >> 10 shows as 512 kB.
        const int shift = total < (1u << 20) ? 10 : 20;
        std::fprintf(stderr, "\rWriting the image: %3d %% (%llu of %llu %s)", percent,
                     static_cast<unsigned long long>(written >> shift), static_cast<unsigned long long>(total >> shift),
                     shift == 10 ? "kB" : "MB");
        std::fflush(stderr);
        open = true;
    }

    void End()
    {
        // Clearing the flag makes repeated calls harmless, so the destructor can call this again
        // and also covers exits by an exception not caught below.
        if (open)
            std::fputc('\n', stderr);
        open = false;
    }

private:
    bool shown;
    bool open = false;
    int lastPercent = -1;
};

} // namespace

std::optional<TPublishArguments> ParsePublishArguments(const std::vector<std::string>& args)
{
    TPublishArguments parsed;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An option that needs a value but stands last matches none of the value branches, falls
        // to the "--" test and fails the parse.
        const bool hasValue = i + 1 < args.size();
        if (arg == "--force")
            parsed.force = true;
        else if (arg == "--iso" && hasValue)
            parsed.imageFile = args[++i];
        else if (arg == "--label" && hasValue)
            parsed.label = args[++i];
        else if (arg == "--setup-exe" && hasValue)
            parsed.setupExe = args[++i];
        else if (arg.rfind("--", 0) == 0)
            return std::nullopt;
        else
            positional.push_back(arg);
    }
    if (positional.size() != 2)
        return std::nullopt;
    parsed.source = positional[0];
    parsed.discFolder = positional[1];
    return parsed;
}

int PublishCommand(const TPublishArguments& arguments)
{
    // Runs ahead of the try block, so a project that fails to load is reported by the caller's
    // handling, not by the handlers below.
    LoadSourceProject(arguments.source);
    TPublishRequest request;
    request.discFolder = arguments.discFolder;
    request.imageFile = arguments.imageFile;
    request.label = arguments.label;
    request.force = arguments.force;
    request.setupExe =
        arguments.setupExe.empty() ? FindSetupExe(platform::Platform().ModuleFileName()) : arguments.setupExe;
    if (request.setupExe.empty()) {
        std::cerr << "setupdat: " << SetupExeMissingText() << '\n';
        return ExitBadInput;
    }

    StopOnInterrupt();
    TProgressLine progress;
    TPublishEvents events;
    events.checked = [](const TDiscReport& report) { std::cout << ReportText(report) << std::flush; };
    // Cancelling is cooperative: PublishDisc asks through this callback whether to go on.
    events.keepGoing = [] { return !Interrupted(); };
    events.imageProgress = [&](std::uint64_t written, std::uint64_t total) { progress.Show(written, total); };
    events.leftOut = [&](const TTreeFinding& finding) {
        progress.End();
        std::cerr << "setupdat: warning: left out of the image: " << Printable(finding.path) << ": "
                  << Printable(finding.problem) << '\n';
    };
    events.wrote = [&](const std::string& file) {
        progress.End();
        std::cout << "Wrote " << file << '\n' << std::flush;
    };
    try {
        const TPublishResult result = PublishDisc(request, events);
        progress.End();
        // A refusal after the check comes back as a result, not as an exception; with a forced
        // publish the status is ExitOk even if the report lists problems.
        if (!result.published) {
            std::cerr << "setupdat: nothing was written: the check found what is listed above "
                         "(--force publishes anyway)\n";
            return ExitIncomplete;
        }
        return ExitOk;
    } catch (const EPublishCancelled& error) {
        progress.End();
        std::cerr << "setupdat: " << error.what() << '\n';
        return ExitCancelled;
    } catch (const EPublishError& error) {
        progress.End();
        std::cerr << "setupdat: " << error.what() << '\n';
        return ExitBadInput;
    }
}
