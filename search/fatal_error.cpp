/*
 * Words an error code for the message box, shows it and ends the process.
 */
#include "search/fatal_error.h"

#include "platform/process.h"
#include "platform/window_system.h"

#include <cstdio>
#include <cstdlib>

namespace qen {

std::string fatalErrorText(int code)
{
    char digits[8];
    // The remainder keeps three digits, which fit the buffer: -12 gives "-012".
    std::snprintf(digits, sizeof digits, "%03d", std::abs(code) % 1000);
    return std::string("Qen-BASIC Runtime Error ") + (code < 0 ? '-' : ' ') + digits;
}

void reportFatalError(WindowSystem& windows, int code)
{
    windows.messageBox(fatalErrorText(code), std::nullopt, MB_OK | MB_ICONSTOP);
    windows.destroyAllWindows();
    // A negative code wraps: -2 exits with 254.
    exitProcess(code & 0xFF);
}

} // namespace qen
