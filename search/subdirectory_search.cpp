#include "search/subdirectory_search.h"

#include "search/directory_walk.h"
#include "search/listing_scan.h"
#include "search/main_window_ids.h"

namespace qen {
namespace {

const char* const listingPattern = "*.LST";
constexpr int pollsPerFile = 3;

// Input queued before the window goes busy still reaches the search field and
// the check boxes, which are not disabled one by one.
void drainPendingMessages(EventMechanism& events)
{
    while (events.pollEvent().message != 0) {
    }
}

// The events these polls produce are dropped: no command runs inside a search.
void letPendingMessagesThrough(EventMechanism& events)
{
    for (int poll = 0; poll < pollsPerFile; ++poll)
        events.pollEvent();
}

void walkAndScan(SearchContext& run, const std::string& startDir)
{
    // The case option is read once the queued input has been drained: from
    // then on the window is disabled and nothing can change it.
    ListingScanner scanner(run.state.searchTerm, isMatchCaseChecked(run.windows));
    walkDirectory(startDir, listingPattern, true, [&](const std::string& path) {
        letPendingMessagesThrough(run.events);
        // A listing that cannot be opened or read is passed over rather than
        // ending the program.
        if (scanner.scan(path) == ScanResult::Hit)
            recordHit(run, path);
    });
}

} // namespace

void searchSubdirectories(SearchContext& run)
{
    run.windows.listReset(MAIN_WINDOW, IDC_RESULTS);
    readSearchTerm(run);
    if (refuseEmptyTerm(run))
        return;
    BusyRun busy = disableCommandControls(run);
    drainPendingMessages(run.events);
    disableWindowForMeasuring(run, busy);
    walkAndScan(run, startDirectory(run.files.currentDirectory()));
    finishSearch(run, busy);
}

} // namespace qen
