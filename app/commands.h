#pragma once
// The commands of the main window that the main loop dispatches to.

#include "app/program_state.h"
#include "platform/file_system.h"
#include "platform/ui_event.h"
#include "platform/window_system.h"

#include <string>

namespace qen {

// The Info box's text, whole; the box cuts nothing from it.
std::string infoText();

// Everything a command reaches.
struct CommandContext {
    WindowSystem& windows;
    EventMechanism& events;
    FileSystem& files;
    ProgramState& state;
    SearchContext search;
};

void viewSelectedHit(CommandContext& command);
void changeDirectory(CommandContext& command);
void changeDrive(CommandContext& command);
void showInfo(CommandContext& command);
void loadSelectedHit(CommandContext& command);

} // namespace qen
