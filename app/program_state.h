#pragma once
// The program-wide state of the main window program, owned by Program.
// Everything starts as 0 or empty; start-up fills appTitle, interpreterPath,
// screen and windowFont once, and they stay fixed for the whole run.

#include "app/main_window_search.h"
#include "platform/fonts.h"

#include <string>

namespace qen {

struct ProgramState {
    std::string appTitle;
    std::string interpreterPath; // empty: no interpreter configured
    Size screen;                 // the desktop's client size at start
    FontId windowFont = 0;
    bool quitRequested = false;
    SearchState search;
};

} // namespace qen
