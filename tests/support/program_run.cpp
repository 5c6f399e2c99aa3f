/*
 * Runs a program to its end and returns its exit code and output; shell command lines take the
 * same path with bash as the program, and the check for an installed command reads only such a
 * line's status.
 */
#include "tests/support/program_run.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace qen::test {

ProgramOutcome runProgram(const std::string& program, const QStringList& arguments, const std::string& workingDirectory,
                          const QStringList& environment)
{
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(workingDirectory));
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : environment) {
        // Only the first '=' splits, so A=b=c sets A to b=c, and A= sets an empty value.
        const qsizetype equals = entry.indexOf('=');
        if (equals < 0)
            variables.remove(entry);
        else
            variables.insert(entry.left(equals), entry.mid(equals + 1));
    }
    process.setProcessEnvironment(variables);
    process.start(QString::fromStdString(program), arguments);
    // Also false when the program could not start; the outcome then keeps its status of -1.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << program << " did not finish: " << arguments.join(' ').toStdString();
        return {};
    }
    ProgramOutcome outcome;
    outcome.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    outcome.out = process.readAllStandardOutput().toStdString();
    outcome.err = process.readAllStandardError().toStdString();
    return outcome;
}

ProgramOutcome runShell(const std::string& command, const std::string& workingDirectory, const QStringList& environment)
{
    return runProgram("/bin/bash", {"-c", QString::fromStdString(command)}, workingDirectory, environment);
}

bool commandAvailable(const std::string& name)
{
    return runShell("command -v " + shellQuoted(name), "/").status == 0;
}

std::string shellQuoted(const std::string& text)
{
    std::string quoted = "'";
    // Single quotes keep every byte but the quote itself, which closes the word, adds an escaped
    // quote and reopens it: it's becomes 'it'\''s'.
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace qen::test
