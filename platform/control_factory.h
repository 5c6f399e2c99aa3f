#pragma once
// Makes the widget a control class and its style bits stand for, placed in
// its window and wired to post its notifications as messages.

#include "platform/window_registry.h"
#include "platform/window_system.h"

namespace qen {

ControlEntry buildControl(WindowRegistry& registry, WindowEntry& window, const ControlParams& params);

} // namespace qen
