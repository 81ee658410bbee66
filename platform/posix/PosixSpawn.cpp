#include "platform/posix/PosixSpawn.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace velmo {

namespace platform::posix {
namespace {

class TSpawnAttributes {
public:
    TSpawnAttributes()
    {
        posix_spawnattr_init(&attributes);
        // The child starts with no blocked signals and default handlers, whatever the caller
        // (a GUI toolkit, a test runner) has set up, and in a session of its own.
        sigset_t signals;
        sigemptyset(&signals);
        posix_spawnattr_setsigmask(&attributes, &signals);
        sigfillset(&signals);
        sigdelset(&signals, SIGKILL);
        sigdelset(&signals, SIGSTOP);
        posix_spawnattr_setsigdefault(&attributes, &signals);
        short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
#ifdef POSIX_SPAWN_SETSID
        flags |= POSIX_SPAWN_SETSID;
#endif
        posix_spawnattr_setflags(&attributes, flags);
    }
    ~TSpawnAttributes()
    {
        posix_spawnattr_destroy(&attributes);
    }
    TSpawnAttributes(const TSpawnAttributes&) = delete;
    TSpawnAttributes& operator=(const TSpawnAttributes&) = delete;

    const posix_spawnattr_t* Get() const
    {
        return &attributes;
    }

private:
    posix_spawnattr_t attributes;
};

} // namespace

bool SpawnDetached(const std::vector<std::string>& arguments)
{
    if (arguments.empty() || arguments[0].empty())
        return false;
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    TSpawnAttributes attributes;
    pid_t pid = 0;
    const bool searchPath = arguments[0].find('/') == std::string::npos;
    int error = searchPath ? posix_spawnp(&pid, argv[0], nullptr, attributes.Get(), argv.data(), environ)
                           : posix_spawn(&pid, argv[0], nullptr, attributes.Get(), argv.data(), environ);
    if (error != 0)
        return false;

    // Reap exactly this child; other children of the process are none of our business.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

} // namespace platform::posix

} // namespace velmo
