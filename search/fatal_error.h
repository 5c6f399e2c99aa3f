#pragma once
// The system's single reaction to a failed basic step: a box that names the
// code, then the end of the program with the code's low byte as exit code.

#include <string>

namespace qen {

class WindowSystem;

// Codes of the report that the program names. A window that cannot be
// created is reported with the code of a lack of memory.
enum : int {
    FATAL_OPEN_FAILED = -2,
    FATAL_WINDOW_NOT_CREATED = -12,
    FATAL_READ_FAILED = -13,
    FATAL_READ_PAST_END = 62,
};

// "Qen-BASIC Runtime Error " + sign (' ' or '-') + three digits.
std::string fatalErrorText(int code);

// Shows the box (no caption of its own, stop icon, OK), destroys the
// program's windows (the viewer before the main window) and ends the
// process. Does not return.
[[noreturn]] void reportFatalError(WindowSystem& windows, int code);

} // namespace qen
