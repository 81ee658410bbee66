/*
 * Runs a command line through cmd.exe without a window and gathers its standard output and
 * standard error in one string. RunCommandLine sets up a pipe, a job object and a suspended
 * process, then polls the pipe until the command ends, the time is up or the caller says stop. The
 * order of the setup matters: the process enters the job before it runs, and the parent drops its
 * own write end before it reads.
 */
#include "platform/CommandRun.h"

#include "platform/win32/Utf8.h"

#include <windows.h>

#include <chrono>

namespace velmo {

namespace platform {

using win32::Utf8ToWide;

namespace {

// A failed call leaves null or INVALID_HANDLE_VALUE here, depending on the function, so both are
// skipped. A copy would close the same handle twice.
struct THandle {
    HANDLE Handle = nullptr;
    ~THandle()
    {
        if (Handle && Handle != INVALID_HANDLE_VALUE)
            CloseHandle(Handle);
    }
};

} // namespace

TCommandRun RunCommandLine(const std::string& commandLine, int seconds, const std::function<bool()>& keepGoing)
{
    TCommandRun run;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    THandle read, write, nothing;
    if (!CreatePipe(&read.Handle, &write.Handle, &inherit, 0))
        return run;
    SetHandleInformation(read.Handle, HANDLE_FLAG_INHERIT, 0);
    nothing.Handle =
        CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
    // Every process the command starts is in one job, which ends with it.
    THandle job;
    job.Handle = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    // With this limit, closing the job handle on return also ends what the command left running in
    // the background, even after a normal finish.
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job.Handle)
        SetInformationJobObject(job.Handle, JobObjectExtendedLimitInformation, &limits, sizeof limits);

    wchar_t system[MAX_PATH];
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    const std::wstring interpreter = std::wstring(system, length) + L"\\cmd.exe";
    // /s: the text between the outer quotes is the command as written.
    std::wstring line = L"\"" + interpreter + L"\" /d /s /c \"" + Utf8ToWide(commandLine) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nothing.Handle;
    startup.hStdOutput = write.Handle;
    startup.hStdError = write.Handle;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(interpreter.c_str(), line.data(), nullptr, nullptr, TRUE,
                        CREATE_NO_WINDOW | CREATE_SUSPENDED | CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &startup,
                        &process))
        return run;
    THandle processHandle, threadHandle;
    processHandle.Handle = process.hProcess;
    threadHandle.Handle = process.hThread;
    // Done before ResumeThread: a process the command started any earlier would be outside the
    // job.
    if (job.Handle)
        AssignProcessToJobObject(job.Handle, process.hProcess);
    ResumeThread(process.hThread);
    // As long as this process held a write end, the pipe would not count as closed and
    // PeekNamedPipe would not fail at the end.
    CloseHandle(write.Handle);
    write.Handle = nullptr;
    run.Started = true;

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
        DWORD available = 0;
        if (!PeekNamedPipe(read.Handle, nullptr, 0, nullptr, &available, nullptr))
            break; // the command and all it started closed the pipe
        // ReadFile would block on an empty pipe. Waiting on the process for at most 100 ms instead
        // brings the loop back to the stop and deadline checks.
        if (available == 0) {
            if (WaitForSingleObject(process.hProcess, 100) == WAIT_OBJECT_0) {
                // Ended: take what is left in the pipe.
                DWORD n = 0;
                while (PeekNamedPipe(read.Handle, nullptr, 0, nullptr, &available, nullptr) && available > 0 &&
                       ReadFile(read.Handle, buffer, sizeof buffer, &n, nullptr) && n > 0)
                    run.Output.append(buffer, std::min<std::size_t>(
                                                  n, MaxCommandOutput - std::min(MaxCommandOutput, run.Output.size())));
                break;
            }
            continue;
        }
        DWORD n = 0;
        if (!ReadFile(read.Handle, buffer, sizeof buffer, &n, nullptr) || n == 0)
            break;
        // Output beyond MaxCommandOutput is still read but dropped: if the pipe were not drained,
        // the command would block on a full one.
        run.Output.append(buffer,
                          std::min<std::size_t>(n, MaxCommandOutput - std::min(MaxCommandOutput, run.Output.size())));
    }
    if (run.Cancelled || run.TimedOut) {
        if (job.Handle)
            TerminateJobObject(job.Handle, 1);
        // Covers the case where there is no job or the process could not be put into it.
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, 5000);
        return run;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    // Exit codes above the range of int turn negative: 0xC0000005 becomes -1073741819.
    run.Status = static_cast<int>(status);
    if (keepGoing && !keepGoing())
        run.Cancelled = true;
    return run;
}

// These quotes reach the command intact because RunCommandLine puts an outer pair around the whole
// line and /s strips just that pair.
std::string QuotedForCommandLine(const std::string& path)
{
    // A Windows path holds no quote; cmd.exe takes what is between two quotes as one word.
    return "\"" + path + "\"";
}

} // namespace platform

} // namespace velmo
