#pragma once
// The program-wide state of the main window program, owned by Program.
// Everything starts as 0 or empty; start-up fills appTitle, interpreterPath,
// screen and windowFont once, and they stay fixed for the whole run.

#include "platform/fonts.h"
#include "platform/geometry.h"
#include "search/matcher.h"

#include <functional>
#include <string>
#include <string_view>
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
    bool stopped = false; // the current run was stopped before its end
    // Given to the engine (search_settings.h); empty but in tests, which
    // hold a walk there.
    std::function<void(std::string_view name)> beforeListing;
};

struct ProgramState {
    std::string appTitle;
    std::string interpreterPath; // empty: no interpreter configured
    Size screen;                 // the desktop's client size at start
    FontId windowFont = 0;
    double windowFontFit = 1.0; // mainWindowFont's shrink that fits the screen
    bool quitRequested = false;
    // Ends the process at once, with the status of a normal end: for a
    // search whose threads do not leave a hung read after the program was
    // ended. Set by Program::run; empty where a test drives the program in
    // its own process, and the search then waits for its threads.
    std::function<void()> endWithoutWaiting;
    SearchState search;
};

} // namespace qen
