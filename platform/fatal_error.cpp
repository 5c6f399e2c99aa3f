/*
 * Shows the box while the windows still stand, then ends the process: code 0x102 exits with 2.
 */
#include "platform/fatal_error.h"

#include "platform/window_system.h"
#include "system/process.h"

namespace qen {

void reportFatalError(WindowSystem& windows, int code)
{
    windows.messageBox(fatalErrorText(code), std::nullopt, MB_OK | MB_ICONSTOP);
    windows.destroyAllWindows();
    exitProcess(code & 0xFF);
}

} // namespace qen
