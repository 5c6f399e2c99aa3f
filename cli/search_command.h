#pragma once
// qen-suche: one search run from a terminal, as the main window's would be
// with the given directory as the current directory.

#include "cli/output_stream.h"

#include <ostream>
#include <string>
#include <vector>

namespace qen {

enum : int {
    EXIT_HITS = 0,
    EXIT_NO_HITS = 1,
    EXIT_ERROR = 2,
};

// arguments without the program name. Hits go to out (search_output.h);
// complaints to err. Returns the exit status.
int runSearchCommand(const std::vector<std::string>& arguments, OutputStream& out, std::ostream& err,
                     const std::string& version);

} // namespace qen
