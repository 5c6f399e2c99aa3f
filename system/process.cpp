#include "system/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <thread>

extern char** environ;

namespace qen {

namespace {

// The spawn's attributes and file actions, released on every way out.
class SpawnSetup {
public:
    SpawnSetup()
    {
        ok_ = ::posix_spawnattr_init(&attributes_) == 0;
        ok_ = ::posix_spawn_file_actions_init(&actions_) == 0 && ok_;
    }
    ~SpawnSetup()
    {
        ::posix_spawn_file_actions_destroy(&actions_);
        ::posix_spawnattr_destroy(&attributes_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    // A session of its own, so that it outlives the terminal and the window
    // program alike; no signal blocked that some thread of ours blocks.
    bool ownSession()
    {
        sigset_t none;
        sigemptyset(&none);
        return ok_ && ::posix_spawnattr_setsigmask(&attributes_, &none) == 0 &&
               ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK) == 0;
    }
    bool startIn(const std::string& directory)
    {
        return ok_ && (directory.empty() || ::posix_spawn_file_actions_addchdir_np(&actions_, directory.c_str()) == 0);
    }

    const posix_spawnattr_t* attributes() const { return &attributes_; }
    const posix_spawn_file_actions_t* actions() const { return &actions_; }

private:
    posix_spawnattr_t attributes_;
    posix_spawn_file_actions_t actions_;
    bool ok_ = false;
};

// Waits for the child on a thread of its own, so that it leaves no zombie
// and nothing of the program waits for it; no handler for SIGCHLD is needed.
void reapWhenItEnds(pid_t child)
{
    std::thread([child] {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

} // namespace

unsigned processorFlags()
{
    return WF_PMODE | WF_CPU386;
}

// Spawned from this process itself: a fork of a process that runs threads
// would copy it with whatever locks its other threads held.
bool startProgram(const std::string& program, const std::string& argument, const std::string& workingDirectory)
{
    SpawnSetup setup;
    if (!setup.ownSession() || !setup.startIn(workingDirectory))
        return false;
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};
    pid_t child = 0;
    if (::posix_spawn(&child, program.c_str(), setup.actions(), setup.attributes(), argv, environ) != 0)
        return false;
    reapWhenItEnds(child);
    return true;
}

void exitProcess(int code)
{
    std::fflush(nullptr);
    ::_exit(code & 0xFF);
}

} // namespace qen
