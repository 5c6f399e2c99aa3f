#pragma once
// The listing viewer window: opens on the first occurrence of the search
// term, runs its own loop until it is closed, then returns.

#include "platform/file_system.h"
#include "platform/ui_event.h"
#include "platform/window_system.h"

#include <string>

namespace qen {

struct ViewerRequest {
    std::string appTitle;
    std::string searchTerm;
    std::string currentFile; // as the result list shows it
    Size screen;             // the desktop's client size, taken at start
};

// The main window (number 1) must exist: its IDC_MATCH_CASE is read at every
// find. A listing that cannot be opened leaves the viewer closed.
void openViewer(WindowSystem& windows, EventMechanism& events, const FileSystem& files,
                const ViewerRequest& request);

} // namespace qen
