/*
 * Passes each SearchRun call on to the EngineRun it owns, which does the searching, and separately
 * lists one directory's matching names in result order without a run.
 */
#include "search/search_engine.h"

#include "search/engine_run.h"
#include "system/file_finder.h"
#include "system/result_order.h"

namespace qen {

SearchRun::SearchRun(SearchSettings settings, SearchTarget target, SearchSink& sink)
    : run_(std::make_unique<EngineRun>(std::move(settings), std::move(target), sink))
{
}

// Defaulted here, where EngineRun is complete: unique_ptr cannot delete a type that the header
// only declares.
SearchRun::~SearchRun() = default;

bool SearchRun::work(const Deadline& deadline)
{
    return run_->work(deadline);
}

bool SearchRun::waitFor(const Deadline& deadline)
{
    return run_->waitFor(deadline);
}

void SearchRun::stop()
{
    run_->stop();
}

bool SearchRun::outOfMemory() const
{
    return run_->outOfMemory();
}

long long SearchRun::listingsSearched() const
{
    return run_->listingsSearched();
}

std::size_t SearchRun::outputKept() const
{
    return run_->outputKept();
}

ListingNames listingNamesIn(int directoryFd, const ListingNameRule& listings)
{
    std::vector<std::string> names;
    FileFinder finder(directoryFd, "*.*", 0);
    while (const auto entry = finder.next())
        if (listings.matches(entry->name))
            names.push_back(entry->name);
    const std::vector<std::size_t> order = resultOrderOf(names);
    ListingNames listed;
    // order holds indices into names, so names keeps its own order while its strings are moved
    // out.
    for (const std::size_t index : order)
        listed.names.push_back(std::move(names[index]));
    // Asked only after the loop has ended; names found before a failure are still returned with
    // it.
    listed.error = finder.error();
    return listed;
}

} // namespace qen
