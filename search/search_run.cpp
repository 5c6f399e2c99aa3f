/*
 * Runs one search from the main window and shows its outcome there. runSearch hands over to
 * searchSubdirectories when that box is checked; otherwise it reads the term, enters the busy
 * state, scans the names in the listings list and ends in finishSearch. Hits gather in SearchState
 * through recordHit and reach the result list in batches. What enterBusyState disables and
 * creates, finishSearch enables and deletes, so a run that has entered the one must reach the
 * other.
 */
#include "search/search_run.h"

#include "search/hit_count.h"
#include "search/main_window_boxes.h"
#include "search/main_window_font.h"
#include "search/main_window_ids.h"
#include "search/search_engine.h"
#include "search/subdirectory_search.h"

#include <algorithm>
#include <array>
#include <vector>

namespace qen {
namespace {

// Both disableCommandControls and finishSearch loop over this array, so a control added here is
// disabled and enabled again without further change.
constexpr std::array commandControls = {
    IDOK, IDCANCEL, IDC_VIEW_FILE, IDC_LISTINGS, IDC_DIRECTORIES,
    IDC_DRIVES, IDC_RESULTS, IDC_INFO, IDC_LOAD,
};

const char* const busyText = "Bitte warten, durchsuche Dateien...";
const char* const emptyTermText = "Nach NICHTS suche ich nicht!";

std::vector<std::string> listedEntries(const WindowSystem& windows)
{
    std::vector<std::string> names;
    const int count = windows.listCount(MAIN_WINDOW, IDC_LISTINGS);
    for (int index = 0; index < count; ++index)
        names.push_back(windows.listText(MAIN_WINDOW, IDC_LISTINGS, index).value_or(""));
    return names;
}

void scanListedEntries(SearchContext& run)
{
    // No message is processed while a flat run scans, so the list and the
    // case option cannot change under it. A listing that cannot be opened or
    // read is passed over like a missing one rather than ending the program.
    SearchEngine engine(run.state.searchTerm, isMatchCaseChecked(run.windows));
    SearchSinks sinks;
    sinks.hit = [&](const std::string& name) { recordHit(run, name); };
    sinks.beforeFile = [&](const std::string& name) { run.state.currentFile = name; };
    engine.searchListings(run.files.currentDirectory(), listedEntries(run.windows), sinks);
}

void reportNothingFound(SearchContext& run)
{
    run.windows.messageBox("Suche erfolglos.\r" + run.state.searchTerm + " in keinem Listing enthalten",
                           run.appTitle, MB_OK);
}

} // namespace

void runSearch(SearchContext& run)
{
    // Zeroed before the mode is chosen, so both modes count from zero; the steps after the branch
    // serve the flat mode alone.
    run.state.hitCount = 0;
    run.state.maxNameWidth = 0;
    if (isChecked(run.windows, IDC_SUBDIRECTORIES)) {
        searchSubdirectories(run);
        return;
    }
    // Cleared before the term is checked, so a refused empty term leaves the result list empty.
    // The refusal comes before the busy state and has nothing to undo.
    run.windows.listReset(MAIN_WINDOW, IDC_RESULTS);
    readSearchTerm(run);
    if (refuseEmptyTerm(run))
        return;
    const BusyRun busy = enterBusyState(run);
    // The scan processes no messages, so the busy state is painted before it.
    run.windows.updateWindow(MAIN_WINDOW);
    scanListedEntries(run);
    drainPendingMessages(run);
    finishSearch(run, busy);
}

void drainPendingMessages(SearchContext& run)
{
    while (run.events.pollEvent().message != 0) {
    }
}

void readSearchTerm(SearchContext& run)
{
    const std::string typed = run.windows.text(MAIN_WINDOW, IDC_SEARCH_TEXT);
    run.state.searchTerm = matchedTerm(typed, isMatchCaseChecked(run.windows));
}

bool refuseEmptyTerm(SearchContext& run)
{
    if (!run.state.searchTerm.empty())
        return false;
    run.windows.messageBox(emptyTermText, run.appTitle, MB_OK);
    return true;
}

BusyRun disableCommandControls(SearchContext& run)
{
    BusyRun busy;
    // Read before the loop disables the controls, one of which may hold the focus.
    busy.savedFocus = run.windows.focusedControl();
    run.windows.setText(MAIN_WINDOW, IDC_STATUS, busyText);
    for (const int id : commandControls)
        run.windows.enableControl(MAIN_WINDOW, id, false);
    return busy;
}

void disableWindowAndSelectMeasureFont(SearchContext& run, BusyRun& busy)
{
    run.windows.enableWindow(MAIN_WINDOW, false);
    busy.measureFont = run.windows.createFont(mainWindowFontSpec());
    run.measuring.select(busy.measureFont);
}

BusyRun enterBusyState(SearchContext& run)
{
    BusyRun busy = disableCommandControls(run);
    disableWindowAndSelectMeasureFont(run, busy);
    return busy;
}

void recordHit(SearchContext& run, const std::string& text)
{
    ++run.state.hitCount;
    // Measured in the font that the busy state selected. Widths of 80, 120 and 95 leave
    // maxNameWidth at 120, from which finishSearch sets an extent of 130.
    const int width = run.measuring.textExtent(text).width;
    if (width > run.state.maxNameWidth)
        run.state.maxNameWidth = width;
    run.state.unlistedHits.push_back(text);
    run.state.anyFound = true;
}

void listRecordedHits(SearchContext& run)
{
    run.windows.listAddAll(MAIN_WINDOW, IDC_RESULTS, std::move(run.state.unlistedHits));
    // A moved-from vector has no guaranteed content; clearing it keeps a hit from being listed
    // twice.
    run.state.unlistedHits.clear();
}

void listRecordedHitsIfDue(SearchContext& run)
{
    // A negative count would become a huge size_t and no batch would be due, hence the 0. With an
    // empty list the first hit goes in at once; with 100 entries the batch waits for 100 hits.
    const auto listed = static_cast<std::size_t>(std::max(run.windows.listCount(MAIN_WINDOW, IDC_RESULTS), 0));
    if (!run.state.unlistedHits.empty() && run.state.unlistedHits.size() >= listed)
        listRecordedHits(run);
}

void finishSearch(SearchContext& run, const BusyRun& busy)
{
    listRecordedHits(run);
    run.windows.listSetCurrentSelection(MAIN_WINDOW, IDC_RESULTS, 0);
    // While browsing with "sofort durchsuchen" every directory change runs a
    // search; a box after each one that found nothing would only be in the way.
    if (!run.state.anyFound && !isChecked(run.windows, IDC_SEARCH_AT_ONCE))
        reportNothingFound(run);
    else
        run.windows.listSetHorizontalExtent(MAIN_WINDOW, IDC_RESULTS, run.state.maxNameWidth + 10);
    run.state.anyFound = false;
    // The system font is selected first, as a font still in use for measuring must not be deleted.
    run.measuring.select(run.windows.systemFont());
    run.windows.deleteFont(busy.measureFont);
    run.windows.enableWindow(MAIN_WINDOW, true);
    for (const int id : commandControls)
        run.windows.enableControl(MAIN_WINDOW, id, true);
    run.windows.setText(MAIN_WINDOW, IDC_STATUS, hitCountText(run.state.hitCount));
    // The focus is set last, once the window and its controls are enabled and can take it.
    if (run.state.hitCount > 0)
        run.windows.setFocus(MAIN_WINDOW, IDC_RESULTS);
    else if (busy.savedFocus)
        run.windows.setFocus(busy.savedFocus->window, busy.savedFocus->id);
}

} // namespace qen
