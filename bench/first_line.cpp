// Times a command as a reader that wants only its first line (| head -1)
// sees it: from the start to the moment the first line has arrived through
// the pipe, and to the moment the command has ended after the pipe was
// closed behind that line.
//
//   qen-bench-first-line COMMAND [ARGUMENT...]
//
// Prints three numbers: microseconds to the first line, microseconds to the
// end, and the end minus the first line. A command that writes no line is
// timed to its end for both.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

long long microsecondsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
}

// Reads from fd until a line feed has come or the writer is gone.
void readFirstLine(int fd)
{
    char block[4096];
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got <= 0 || std::memchr(block, '\n', static_cast<std::size_t>(got)) != nullptr)
            return;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: qen-bench-first-line COMMAND [ARGUMENT...]\n");
        return 2;
    }
    int ends[2];
    if (::pipe(ends) != 0) {
        std::perror("pipe");
        return 2;
    }
    const Clock::time_point start = Clock::now();
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("fork");
        return 2;
    }
    if (child == 0) {
        ::dup2(ends[1], STDOUT_FILENO);
        ::close(ends[0]);
        ::close(ends[1]);
        ::execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        _exit(127);
    }
    ::close(ends[1]);
    readFirstLine(ends[0]);
    const long long firstLine = microsecondsSince(start);
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    const long long end = microsecondsSince(start);
    std::printf("%lld %lld %lld\n", firstLine, end, end - firstLine);
    return 0;
}
