#pragma once
// The listing viewer window: opens on the first occurrence of the search
// term, runs its own loop until it is closed, then returns.

#include "platform/ui_event.h"
#include "platform/window_system.h"
#include "search/matcher.h"
#include "system/file_system.h"

#include <functional>
#include <string>

namespace qen {

struct ViewerRequest {
    std::string appTitle;
    std::string searchTerm;  // as the caption shows it
    std::string currentFile; // as the result list shows it
    Size screen;             // the desktop's client size, taken at start
    // What the search looked for, in either case.
    CaseMatchers matchers;
    // Whether a find matches letter case; asked at every find, as the
    // option may change while the viewer is open.
    std::function<bool()> matchCase;
};

// A listing that cannot be opened leaves the viewer closed.
void openViewer(WindowSystem& windows, EventPump& events, const FileSystem& files, const ViewerRequest& request);

} // namespace qen
