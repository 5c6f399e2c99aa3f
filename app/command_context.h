#pragma once
// Everything a command of the main window reaches, its search included: the
// program's services and its state, all owned by Program.

#include "app/program_state.h"
#include "platform/ui_event.h"
#include "platform/window_system.h"
#include "system/file_system.h"

namespace qen {

struct CommandContext {
    WindowSystem& windows;
    EventPump& events;
    FileSystem& files;
    MeasuringContext& measuring;
    ProgramState& state;
};

} // namespace qen
