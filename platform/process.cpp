#include "platform/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

extern char** environ;

namespace qen {

unsigned processorFlags()
{
    return WF_PMODE | WF_CPU386;
}

bool startProgram(const std::string& program, const std::string& argument, const std::string& workingDirectory)
{
    // The intermediate child spawns the program and ends at once; the program
    // is then adopted by init, so it leaves no zombie behind us and is not
    // waited for.
    const pid_t middle = ::fork();
    if (middle < 0)
        return false;
    if (middle == 0) {
        if (!workingDirectory.empty() && ::chdir(workingDirectory.c_str()) != 0)
            ::_exit(1);
        ::setsid();
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};
        pid_t child = 0;
        const int failed = ::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ);
        ::_exit(failed == 0 ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void exitProcess(int code)
{
    std::fflush(nullptr);
    ::_exit(code & 0xFF);
}

} // namespace qen
