#pragma once
// The one search of both programs: a flat search over named listings, or a
// walk over a tree, on as many threads as it is given, whose results go in
// result order to a sink that the caller gives (search_sink.h). It knows
// nothing of windows or terminals; the main window's search and qen-suche
// are its two callers.
//
// Every thread walks and scans (work_queues.h); each hit and each failure
// has its place in the tree of the walk, and the results are delivered in
// result order (ordered_results.h), so they are the same for every number
// of threads. The walk holds a bounded number of directories open
// (open_directories.h), whatever the depth of the tree.

#include "search/deadline.h"
#include "search/listing_name_rule.h"
#include "search/search_settings.h"
#include "search/search_sink.h"
#include "search/search_target.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace qen {

class EngineRun;

// One search of target. The calling thread works on it too, in work(), or
// only waits for it, in waitFor(); the other threads start with the first
// call (a flat search starts them only when it does not end at once).
class SearchRun {
public:
    SearchRun(SearchSettings settings, SearchTarget target, SearchSink& sink);
    // Stops the search and waits for its threads.
    ~SearchRun();
    SearchRun(const SearchRun&) = delete;
    SearchRun& operator=(const SearchRun&) = delete;

    // Works on the search on the calling thread until it is over (true), or
    // until deadline has passed (false: call again to go on). Between two
    // listings the deadline is looked at.
    bool work(const Deadline& deadline = {});
    // The same, but the calling thread takes no work: the search runs on
    // threads of its own (as many as it was given), and the caller only
    // waits, free at the deadline whatever the threads are doing. Not
    // mixed with work().
    bool waitFor(const Deadline& deadline = {});

    // Ends the search early, from any thread: the threads leave their
    // listings between two blocks, and nothing more goes to the sink.
    void stop();

    // Whether the search ran out of memory (and stopped).
    bool outOfMemory() const;
    // The listings searched so far, from any thread; a listing that could
    // not be read counts too.
    long long listingsSearched() const;

    // Bytes of lines made ahead and not yet given to the sink: none once a
    // search that was not stopped is over.
    std::size_t outputKept() const;

private:
    std::unique_ptr<EngineRun> run_;
};

// The listings of the directory open as directoryFd in result order, as the
// main window's listings list shows them. Hidden ones, which no search
// scans, are left out. error is the errno of a listing of the directory
// that failed part of the way, 0 otherwise.
struct ListingNames {
    std::vector<std::string> names;
    int error = 0;
};
ListingNames listingNamesIn(int directoryFd, const ListingNameRule& listings = {});

} // namespace qen
