#pragma once
// MainWindow: the program's one permanent window, built in code from a table
// of controls placed in layout units of the window font.

#include "app/program_state.h"
#include "platform/window_system.h"

namespace qen {

// Creates windowFont, the window and its controls, shows it and focuses the
// first tab stop. False when the window could not be created.
bool buildMainWindow(WindowSystem& windows, ProgramState& state);

} // namespace qen
