#include "cli/search_command.h"

#include <csignal>
#include <iostream>
#include <unistd.h>

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    // A reader that quits early is then told as EPIPE, so that it ends the
    // program quietly rather than by a signal.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    qen::OutputStream out(STDOUT_FILENO);
    return qen::runSearchCommand(arguments, out, std::cerr, QEN_VERSION);
}
