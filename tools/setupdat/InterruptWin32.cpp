#include "Interrupt.h"

#include "ExitStatus.h"

#include "platform/SafeFile.h"

#include <windows.h>

#include <atomic>

namespace velmo {

// Windows delivers Ctrl+C, Ctrl+Break and the console's closing as console control events, each
// on a thread of its own.
namespace {

std::atomic<bool> interrupted{false};

BOOL WINAPI OnInterruptStop(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT)
        return FALSE;
    interrupted = true;
    return TRUE;
}

BOOL WINAPI OnInterruptEnd(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT)
        return FALSE;
    platform::RemoveStagedFilesNow();
    ExitProcess(ExitCancelled);
}

} // namespace

void StopOnInterrupt()
{
    SetConsoleCtrlHandler(OnInterruptEnd, FALSE);
    SetConsoleCtrlHandler(OnInterruptStop, TRUE);
}

bool Interrupted()
{
    return interrupted;
}

void EndOnInterrupt()
{
    SetConsoleCtrlHandler(OnInterruptStop, FALSE);
    SetConsoleCtrlHandler(OnInterruptEnd, TRUE);
}

} // namespace velmo
