#include "search/fatal_error.h"

#include "platform/process.h"
#include "platform/window_system.h"

#include <cstdio>
#include <cstdlib>

namespace qen {

namespace {

// The program's windows by number: MainWindow and ViewerWindow.
constexpr int programWindows[] = {3, 1};

} // namespace

std::string fatalErrorText(int code)
{
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", std::abs(code) % 1000);
    return std::string("Qen-BASIC Runtime Error ") + (code < 0 ? '-' : ' ') + digits;
}

void reportFatalError(WindowSystem& windows, int code)
{
    windows.messageBox(fatalErrorText(code), std::nullopt, MB_OK | MB_ICONSTOP);
    for (int window : programWindows)
        windows.destroyWindow(window);
    exitProcess(code & 0xFF);
}

} // namespace qen
