#pragma once
// The work of one search thread: listing a directory, or scanning one
// listing, and handing on what came of it.

#include "search/descriptor_gate.h"
#include "search/listing_lines.h"
#include "search/listing_scan.h"
#include "search/open_directories.h"
#include "search/ordered_results.h"
#include "search/ring_reader.h"
#include "search/search_settings.h"
#include "search/search_target.h"
#include "search/walk_tree.h"
#include "search/work_queues.h"
#include "system/file_reader.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qen {

// Threads that open or close a listing at once, at most.
inline constexpr int filesOpenedAtOnce = 8;

// What the threads of one search share.
struct SharedSearchState {
    // threads: the stacks of work, one a searching thread and one for the
    // caller when it only waits.
    SharedSearchState(SearchSettings settings, SearchSink& sink, unsigned threads, std::size_t directoriesOpen)
        : settings(std::move(settings)), queues(threads, this->settings.entriesAhead),
          directories(directoriesOpen, std::max(threads, 2u) - 1),
          results(sink, queues, directories, this->settings.outputAhead)
    {
        if (this->settings.formatters)
            queues.takeEarliestWhen([this] { return results.crowded(); });
    }
    ~SharedSearchState()
    {
        directories.closeAll();
        destroyTree(std::move(root.directory));
    }
    SharedSearchState(const SharedSearchState&) = delete;
    SharedSearchState& operator=(const SharedSearchState&) = delete;

    const SearchSettings settings;
    WorkQueues queues;
    DescriptorGate filesGate{filesOpenedAtOnce};
    OpenDirectories directories;
    OrderedResults results;
    WalkEntry root;       // names the directory searched
    std::string rootPath; // what its hits' paths begin with
    SearchTarget::Kind target = SearchTarget::Kind::Tree;
    std::atomic<bool> outOfMemory{false};
    std::atomic<long long> listingsSearched{0}; // opened or not
    bool readThroughRings = false;              // the kernel offers io_uring, and it is not turned off
};

class SearchWorker {
public:
    SearchWorker(SharedSearchState& shared, unsigned index);

    void process(const WorkItem& item);
    // Lets go of the ring and the buffers once this worker's thread has no
    // more work: each thread closes its own, at the same time as the others,
    // instead of the end of the search closing them one after the other.
    void leave();

private:
    void list(WalkDirectory& directory);
    void scan(WalkDirectory& directory, WalkEntry& entry);
    // Opens the listing by its name in directory; false, with entry's
    // outcome set, when it cannot be.
    bool open(WalkDirectory& directory, WalkEntry& entry, FileReader& file);
    // The same in the directory pinned as directoryFd.
    bool openIn(int directoryFd, WalkEntry& entry, FileReader& file);
    void scanOpen(WalkEntry& entry, FileReader& file);
    // Whether this thread reads through a ring; it sets one up first.
    bool ringReady();
    // Scans item's listing, and the listings of its directory that follow
    // it on this thread's stack, many at once through the ring.
    void scanThroughRing(const WorkItem& item);
    void submitToRing(const WorkItem& item);
    void finishFromRing(const ListingRing::Done& done);
    // False when entry went back unclaimed (no room for its lines).
    bool scanForLines(WalkDirectory& directory, WalkEntry& entry, FileReader& file);
    std::string pathOf(const WalkDirectory& directory, const WalkEntry& entry) const;

    SharedSearchState& shared_;
    const unsigned index_;
    ListingScanner scanner_;
    std::unique_ptr<MatchingLineSearch> lines_;
    std::unique_ptr<ListingFormatter> formatter_;
    const std::size_t chunk_; // output handed on at once, at least
    std::string output_;
    std::vector<WorkItem> batch_;
    bool ringTried_ = false;
    std::unique_ptr<ListingRing> ring_;
    PrefetchedListing prefetched_;
    unsigned ringWindow_ = 2; // listings claimed for the ring at once, at most
    WorkItem inRing_[ListingRing::slotCount];
    int directoryFdInRing_[ListingRing::slotCount] = {};
};

} // namespace qen
