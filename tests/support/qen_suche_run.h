#pragma once
// The built qen-suche run as a user would (program_run.h). Header only: the
// program's path comes from each test program's build.

#include "tests/support/program_run.h"

namespace qen::test {

inline ProgramOutcome runQenSuche(const QStringList& arguments, const std::string& workingDirectory,
                                  const QStringList& environment = {})
{
    return runProgram(QEN_SUCHE_PROGRAM, arguments, workingDirectory, environment);
}

} // namespace qen::test
