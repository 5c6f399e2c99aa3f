#pragma once
// The commands of the main window that the main loop dispatches to.

#include "app/command_context.h"

#include <string>

namespace qen {

// The Info box's text, whole; the box cuts nothing from it.
std::string infoText();

void viewSelectedHit(CommandContext& command);
void changeDirectory(CommandContext& command);
void changeDrive(CommandContext& command);
void showInfo(CommandContext& command);
void loadSelectedHit(CommandContext& command);

} // namespace qen
