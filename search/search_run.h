#pragma once
// The search run bound to the main window: the result list is its store, the
// search field and check boxes its input, the status line its report.
//
// The steps are separate so that the subdirectory mode can run them in its
// own order around its walk.

#include "platform/file_system.h"
#include "platform/ui_event.h"
#include "platform/window_system.h"

#include <optional>
#include <string>
#include <vector>

namespace qen {

// What a search run leaves behind for the viewer and the load command;
// searchTerm and the result list outlive the run. hitCount and maxNameWidth
// describe the current run only; counters do not wrap.
struct SearchState {
    std::string searchTerm;
    std::string currentFile;
    long hitCount = 0;
    int maxNameWidth = 0;
    bool anyFound = false;
    // Hits recorded but not yet in the result list; empty outside a run.
    std::vector<std::string> unlistedHits;
};

// Everything a run reaches: the program's services and its search state.
struct SearchContext {
    WindowSystem& windows;
    EventMechanism& events;
    const FileSystem& files;
    MeasuringContext& measuring;
    const std::string& appTitle;
    SearchState& state;
};

// State of one run between entering and leaving the busy state.
struct BusyRun {
    std::optional<ControlRef> savedFocus;
    FontId measureFont = 0;
};

void runSearch(SearchContext& run);

void readSearchTerm(SearchContext& run);
// Shows "Nach NICHTS suche ich nicht!" when searchTerm is empty; true then.
bool refuseEmptyTerm(SearchContext& run);

// The busy state in two halves: focus kept, status text and the nine command
// controls disabled; then the window disabled and measureFont selected.
BusyRun disableCommandControls(SearchContext& run);
void disableWindowAndSelectMeasureFont(SearchContext& run, BusyRun& busy);
BusyRun enterBusyState(SearchContext& run);

// Processes messages until none is pending; the events they produce are
// dropped, so no command runs. After a scan, with the window still disabled,
// this drops the input given while it was busy: a click on a busy window has
// no effect, also not after the run.
void drainPendingMessages(SearchContext& run);

// Counts and measures a hit; the result list takes it with the next batch.
void recordHit(SearchContext& run, const std::string& text);
// The result list takes the hits recorded since the last batch. Each batch
// lays the list out anew, so during a walk a batch goes in only once it is
// as long as the list already is: all batches together cost no more than
// laying out the final list twice, however many hits there are.
void listRecordedHits(SearchContext& run);
void listRecordedHitsIfDue(SearchContext& run);
void finishSearch(SearchContext& run, const BusyRun& busy);

} // namespace qen
