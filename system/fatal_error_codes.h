#pragma once
// The codes of the fatal error report and the text that names one. Free of
// any window, so that code which only reads files can return the codes.

#include <string>

namespace qen {

// Codes of the report that the program names. A window that cannot be
// created is reported with the code of a lack of memory.
enum : int {
    FATAL_OPEN_FAILED = -2,
    FATAL_OUT_OF_MEMORY = -12,
    FATAL_WINDOW_NOT_CREATED = FATAL_OUT_OF_MEMORY,
    FATAL_READ_FAILED = -13,
    FATAL_READ_PAST_END = 62,
};

// "Qen-BASIC Runtime Error " + sign (' ' or '-') + three digits.
std::string fatalErrorText(int code);

} // namespace qen
