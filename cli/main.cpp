#include "cli/catalogue.h"
#include "cli/search_command.h"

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
    try {
        // Even this takes memory, which a limit may deny.
        std::ios::sync_with_stdio(false);
        const std::vector<std::string> arguments(argv + 1, argv + argc);
        qen::OutputStream out(STDOUT_FILENO);
        return qen::runSearchCommand(arguments, out, std::cerr, QEN_VERSION);
    } catch (const std::bad_alloc&) {
        // Nothing that needs memory: the message is written as it stands.
        const char* const text = qen::cliText("qen-suche", "zu wenig Speicher");
        for (const char* part : {"qen-suche: ", text, "\n"})
            (void)!::write(STDERR_FILENO, part, std::strlen(part));
        return 2;
    }
}
