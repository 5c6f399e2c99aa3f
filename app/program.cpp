/*
 * Runs the main window from start-up to its end. run() fills state_ through start(), turns the
 * event pump until quitRequested is set, and closes with end(). Each turn waits for one event and
 * hands a WM_COMMAND to the handler of its control, which works on the program's own services and
 * state through a CommandContext.
 */
#include "app/program.h"

#include "app/commands.h"
#include "app/main_window.h"
#include "app/main_window_ids.h"
#include "app/main_window_search.h"
#include "app/startup.h"
#include "platform/fatal_error.h"
#include "system/process.h"

namespace qen {
namespace {

constexpr int normalExitCode = 0;

} // namespace

// events_ and measuring_ are built on windows_, and members are constructed in the order the class
// declares them, so windows_ has to stay declared ahead of both.
Program::Program(FileSystem files, MachineSettings machine)
    : events_(windows_), files_(std::move(files)), measuring_(windows_), machine_(std::move(machine))
{
}

int Program::run()
{
    if (const auto refused = start())
        return *refused;
    state_.endWithoutWaiting = [this] { exitProcess(end()); };
    runMainLoop();
    return end();
}

std::optional<int> Program::start()
{
    state_.screen = windows_.screenSize();
    // This comes before any window is built, so a refusal lets run() return at once without end().
    if (!passesProcessorCheck(windows_, machine_.processorFlags))
        return PROCESSOR_REFUSED_EXIT_CODE;
    state_.appTitle = "Qen-Suchmaschine 2.0";
    state_.interpreterPath = readInterpreterPath(machine_.windowsDirectory, files_);
    if (!buildMainWindow(windows_, state_))
        reportFatalError(windows_, FATAL_WINDOW_NOT_CREATED);
    fillFileLists(windows_, files_);
    return std::nullopt;
}

void Program::runMainLoop()
{
    while (runOneTurn()) {
    }
}

bool Program::runOneTurn()
{
    const UiEvent& event = events_.waitEvent();
    if (event.kind == UiEventKind::Close)
        state_.quitRequested = true;
    if (event.message == WM_COMMAND)
        dispatch(event);
    return !state_.quitRequested;
}

int Program::end()
{
    windows_.destroyWindow(MAIN_WINDOW);
    return normalExitCode;
}

void Program::dispatch(const UiEvent& event)
{
    CommandContext command{windows_, events_, files_, measuring_, state_};
    // Only the low byte counts: 0x0102 is a double click just as 0x0002 is, while a mere change of
    // selection does nothing.
    const bool doubleClick = (event.notifyCode & 0xFF) == LBN_DBLCLK;
    switch (event.controlId) {
    case IDOK: MainWindowSearch(command).runSearch(); break;
    case IDCANCEL: state_.quitRequested = true; break;
    case IDC_VIEW_FILE: viewSelectedHit(command); break;
    case IDC_DIRECTORIES:
        if (doubleClick)
            changeDirectory(command);
        break;
    case IDC_DRIVES:
        if (doubleClick)
            changeDrive(command);
        break;
    case IDC_INFO: showInfo(command); break;
    case IDC_LOAD: loadSelectedHit(command); break;
    default: break;
    }
}

} // namespace qen
