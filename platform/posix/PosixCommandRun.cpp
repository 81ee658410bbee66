/*
 * Runs a command in a process group of its own, feeds it its input and collects stdout and stderr
 * as one text, until it ends, its time is up or the caller stops it. RunCommandLine hands a line
 * to the shell through RunAndCapture, and QuotedForCommandLine makes a path one word for that
 * shell. RunAndCapture writes the input before it reads output, and collects the exit status last.
 */
#include "platform/CommandRun.h"

#include "platform/posix/PosixSpawn.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <vector>

namespace velmo {

namespace platform {

namespace {

// Stops the command's whole process group: asked first, then made to.
void StopGroup(pid_t child)
{
    ::kill(-child, SIGTERM);
    // 20 waits of 50 ms give the command about a second to end after SIGTERM.
    for (int i = 0; i < 20; ++i) {
        // The leader is gone here, but programs it started may still run in the group.
        if (::waitpid(child, nullptr, WNOHANG) == child) {
            ::kill(-child, SIGKILL);
            return;
        }
        ::usleep(50000);
    }
    ::kill(-child, SIGKILL);
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

TCommandRun posix::RunAndCapture(const std::vector<std::string>& arguments, const std::string& input, int seconds,
                                 const std::function<bool()>& keepGoing)
{
    TCommandRun run;
    int in[2];
    int out[2];
    // Close-on-exec leaves the command only the copies dup2 makes. An inherited in[1] would keep
    // its own stdin from ever reaching the end.
    if (::pipe2(in, O_CLOEXEC) != 0)
        return run;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return run;
    }
    // Built before the fork, so that the child allocates nothing before execvp.
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // A group of its own, so that whatever it starts is stopped with it.
        ::setpgid(0, 0);
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    if (child < 0) {
        ::close(in[1]);
        ::close(out[0]);
        return run;
    }
    ::setpgid(child, child);
    // Started means that the fork worked: a program that cannot be executed shows as Status 127.
    run.Started = true;
    // A program that ends early must not end us through a broken pipe.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    for (std::size_t done = 0; done < input.size();) {
        const ssize_t n = ::write(in[1], input.data() + done, input.size() - done);
        if (n <= 0 && errno != EINTR)
            break;
        if (n > 0)
            done += static_cast<std::size_t>(n);
    }
    ::close(in[1]);
    std::signal(SIGPIPE, previous);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    char buffer[4096];
    for (;;) {
        if (keepGoing && !keepGoing()) {
            run.Cancelled = true;
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            run.TimedOut = true;
            break;
        }
        pollfd ready{out[0], POLLIN, 0};
        // Waiting 100 ms at most lets keepGoing and the deadline be checked while the command is
        // silent.
        if (::poll(&ready, 1, 100) <= 0)
            continue;
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n > 0) {
            // Output beyond the limit is still read, then dropped, so that a full pipe does not
            // block the command. With room for 10 bytes, a read of 4096 adds 10.
            const std::size_t room = MaxCommandOutput - std::min(MaxCommandOutput, run.Output.size());
            run.Output.append(buffer, std::min(room, static_cast<std::size_t>(n)));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(out[0]);
    if (run.Cancelled || run.TimedOut) {
        StopGroup(child);
        return run;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Ctrl+C reaches the program too: it ended because the caller stopped.
    if (keepGoing && !keepGoing())
        run.Cancelled = true;
    return run;
}

TCommandRun RunCommandLine(const std::string& commandLine, int seconds, const std::function<bool()>& keepGoing)
{
    return posix::RunAndCapture({"/bin/sh", "-c", commandLine}, "", seconds, keepGoing);
}

std::string QuotedForCommandLine(const std::string& path)
{
    // Inside single quotes the shell takes everything but the quote literally, so it's becomes
    // 'it'\''s': close, escaped quote, open again.
    std::string quoted = "'";
    for (char c : path)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace platform

} // namespace velmo
