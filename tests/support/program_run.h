#pragma once
// Runs a built program as a user would, and what came of it.

#include <QStringList>

#include <string>

namespace qen::test {

struct ProgramOutcome {
    int status = -1; // exit code; -1 when it did not end by itself
    std::string out, err;
};

// Runs program with arguments in workingDirectory, standard output and error
// into pipes. environment holds NAME=VALUE entries to set and NAME alone to
// remove. A program that has not finished in a minute (blocked on a FIFO it
// should never have opened, say) is killed and fails the test.
ProgramOutcome runProgram(const std::string& program, const QStringList& arguments, const std::string& workingDirectory,
                          const QStringList& environment = {});

// Runs a bash command line the same way, for what needs a shell: redirections,
// pipes, another user.
ProgramOutcome runShell(const std::string& command, const std::string& workingDirectory,
                        const QStringList& environment = {});

// True when a program of that name is on the PATH.
bool commandAvailable(const std::string& name);

// Quotes text as one word for a shell.
std::string shellQuoted(const std::string& text);

} // namespace qen::test
