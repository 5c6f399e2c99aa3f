#pragma once
// The main window's search: one press of "&OK" (or a directory change while
// "sofort durchsuchen" is checked). It reads the term and the check boxes,
// holds the window busy while the engine runs, lists the hits in the result
// list and reports their count in the status line.

#include "app/command_context.h"
#include "search/search_engine.h"
#include "system/file_system.h"

#include <string>
#include <vector>

namespace qen {

class HitBatches;

// Where the subdirectory mode starts: the current directory of the current
// drive with exactly one '/' at its end.
std::string subdirectorySearchStart(const FileSystem& files);

class MainWindowSearch {
public:
    explicit MainWindowSearch(CommandContext& context) : context_(context), state_(context.state.search) {}

    // A flat search over the entries of the listing list, or, with
    // "&Unterverzeichnisse einschließen" checked, a walk of the current
    // directory and every directory below it that lists each hit by its
    // absolute path.
    void runSearch();

private:
    class BusyState;
    class Walk;

    std::string typedTerm() const;
    bool matchCase() const;
    bool inSubdirectories() const;
    bool searchAtOnce() const;
    std::vector<std::string> listedEntries() const;

    // Shows "Nach NICHTS suche ich nicht!" when searchTerm is empty; true then.
    bool refuseEmptyTerm();
    void searchListedEntries();
    void searchTree();
    // Runs the search on the engine's threads and records its hits; in a
    // walk a batch at a time, polling between batches.
    enum class Polls { None, BetweenSlices };
    void runOnEngine(SearchRun& run, HitBatches& hits, Polls polls);
    void showProgress(long long listingsSearched);
    // The ways out of a walk, the stronger last.
    enum class WayOut { None, Stop, Quit };
    WayOut pollBetweenSlices();
    static WayOut wayOut(const UiEvent& event);
    // Processes messages until none is pending; the events they produce are
    // dropped, so no command runs, but for the end of the program when ways
    // out are taken. After a scan, with the window still disabled, this
    // drops the input given while it was busy: a click on a busy window has
    // no effect, also not after the run.
    enum class WaysOut { Dropped, Taken };
    void drainPendingMessages(WaysOut waysOut);

    // Counts and measures a batch of hits, and queues them in the result
    // list; they show with the next batch shown.
    void recordHits(TextBatch hits);
    // The result list shows the hits recorded since the last batch. Each
    // batch shown lays the list out anew, so during a walk a batch shows
    // only once it is as long as the list already is: all batches together
    // cost no more than laying out the final list twice, however many hits
    // there are.
    void listRecordedHits();
    void listRecordedHitsIfDue();
    void showOutcome();

    SearchSettings engineSettings() const;

    CommandContext& context_;
    SearchState& state_;
};

} // namespace qen
