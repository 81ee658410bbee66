/*
 * Installs one of two handlers for the same three signals: one sets a flag that Interrupted
 * reports, the other removes the staged files and ends the process. The later of StopOnInterrupt
 * and EndOnInterrupt wins, since each replaces the handler.
 */
#include "Interrupt.h"

#include "ExitStatus.h"

#include "platform/SafeFile.h"

#include <unistd.h>

#include <csignal>

namespace velmo {

namespace {

// volatile sig_atomic_t is a type a signal handler may write while the main code reads it.
volatile std::sig_atomic_t interrupted = 0;

extern "C" void OnInterruptStop(int)
{
    interrupted = 1;
}

extern "C" void OnInterruptEnd(int)
{
    platform::RemoveStagedFilesNow();
    _exit(ExitCancelled);
}

void Catch(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Blocks all three while a handler runs, so that a second signal cannot cut into the first
    // one's cleanup.
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&action.sa_mask, signal);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
    // A file-size limit becomes a failed write instead of an abrupt end.
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace

void StopOnInterrupt()
{
    Catch(OnInterruptStop);
}

bool Interrupted()
{
    return interrupted != 0;
}

void EndOnInterrupt()
{
    Catch(OnInterruptEnd);
}

} // namespace velmo
