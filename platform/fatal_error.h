#pragma once
// The fatal error report, for a basic step that failed and leaves the
// program nothing to go on with: a box that names the code, then the end of
// the program with the code's low byte as exit code.

#include "system/fatal_error_codes.h"

namespace qen {

class WindowSystem;

// Shows the box (no caption of its own, stop icon, OK), destroys the
// program's windows, the newest first, and ends the process. Does not
// return.
[[noreturn]] void reportFatalError(WindowSystem& windows, int code);

} // namespace qen
