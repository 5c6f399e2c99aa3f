#include "cli/catalogue.h"
#include "cli/message_prefix.h"
#include "cli/search_command.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <iostream>
#include <new>
#include <unistd.h>

int main(int argc, char** argv)
{
    // A reader that quits early is then told as EPIPE, so that it ends the
    // program quietly rather than by a signal.
    std::signal(SIGPIPE, SIG_IGN);
    // A pipe's room of 64 KiB makes the reader wake for every few lines of
    // a large output; with more, both ends run in longer stretches. Where
    // the system refuses, the pipe stays as it is.
    struct stat output {};
    if (::fstat(STDOUT_FILENO, &output) == 0 && S_ISFIFO(output.st_mode))
        (void)::fcntl(STDOUT_FILENO, F_SETPIPE_SZ, 1 << 20);
    try {
        // Even this takes memory, which a limit may deny.
        std::ios::sync_with_stdio(false);
        const std::vector<std::string> arguments(argv + 1, argv + argc);
        qen::OutputStream out(STDOUT_FILENO);
        return qen::runSearchCommand(arguments, out, std::cerr, QEN_VERSION);
    } catch (const std::bad_alloc&) {
        // Nothing that needs memory: the message is written as it stands.
        const char* const text = qen::cliText("qen-suche", "zu wenig Speicher");
        for (const char* part : {qen::messagePrefix, text, "\n"})
            (void)!::write(STDERR_FILENO, part, std::strlen(part));
        return 2;
    }
}
