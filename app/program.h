#pragma once
// The main window program: owns the window system, the event pump, the
// file services, the measuring context and the program state, so a fresh
// Program is a fresh run of the whole program.

#include "app/program_state.h"
#include "platform/ui_event.h"
#include "platform/window_system.h"
#include "system/file_system.h"

#include <optional>
#include <string>

namespace qen {

// What the machine tells the program at start.
struct MachineSettings {
    unsigned processorFlags = 0;
    std::string windowsDirectory;
};

class Program {
public:
    Program(FileSystem files, MachineSettings machine);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The whole program: start-up, main loop, end. The process's exit code.
    int run();

    // Start-up up to the filled lists; an exit code when it ended the program.
    std::optional<int> start();
    void runMainLoop();
    // One waitEvent and its dispatch; false once the program is to end.
    bool runOneTurn();
    // MainWindow destroyed; the exit code of a normal end.
    int end();

    WindowSystem& windows() { return windows_; }
    EventPump& events() { return events_; }
    FileSystem& files() { return files_; }
    ProgramState& state() { return state_; }

private:
    void dispatch(const UiEvent& event);

    WindowSystem windows_;
    EventPump events_;
    FileSystem files_;
    MeasuringContext measuring_;
    MachineSettings machine_;
    ProgramState state_;
};

} // namespace qen
