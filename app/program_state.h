#pragma once
// The program-wide state of the main window program, owned by Program.
// Everything starts as 0 or empty; start-up fills appTitle, interpreterPath,
// screen and windowFont once, and they stay fixed for the whole run.

#include "platform/fonts.h"
#include "platform/geometry.h"
#include "search/matcher.h"

#include <string>
#include <vector>

namespace qen {

// What a search run leaves behind for the viewer and the load command;
// searchTerm and the result list outlive the run. hitCount and maxNameWidth
// describe the current run only; counters do not wrap.
struct SearchState {
    std::string searchTerm; // as matched (search_term.h), in UTF-8
    CaseMatchers matchers;  // of searchTerm, built once by the run
    long hitCount = 0;
    int maxNameWidth = 0;
};

struct ProgramState {
    std::string appTitle;
    std::string interpreterPath; // empty: no interpreter configured
    Size screen;                 // the desktop's client size at start
    FontId windowFont = 0;
    bool quitRequested = false;
    SearchState search;
};

} // namespace qen
