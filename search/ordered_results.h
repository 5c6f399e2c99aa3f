#pragma once
// The results of a search delivered to its sink in result order, by whichever
// thread finishes the one they wait for, as soon as everything before it in
// that order is done. What threads made ahead of that point waits in the
// tree, and the lines it shows (qen-suche -n) within a budget of bounded size.

#include "search/search_sink.h"
#include "search/work_queues.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace qen {

class OpenDirectories;
struct WalkDirectory;
struct WalkEntry;

// Holds true: frames_ are the directories from the root down to the one
// whose entries are delivered next, each frame's entries delivered up to its
// next ones, and nothing after them; everything before that point is delivered and
// let go. path_ begins with the path of the deepest frame whose path is
// shared (a single directory below single directories), the name of a
// listing in it perhaps after it. Whoever delivers holds lock_.
class OrderedResults {
public:
    // outputAhead: bytes of output kept for entries the results have not
    // come to, at most.
    OrderedResults(SearchSink& sink, WorkQueues& queues, OpenDirectories& directories, std::size_t outputAhead);

    // The directory the results are in, its hits' paths beginning with
    // rootPath. Delivered from once its entry is done.
    void begin(WalkDirectory& root, std::string rootPath);

    // Makes entry done, and delivers on when the results have come to it.
    // Whoever calls it does not touch entry afterwards.
    void markDone(WalkEntry& entry);

    enum class Last { No, Yes };
    // Takes chunk, output that the thread that claimed entry made of it: it
    // is written at once when the results have come to entry, else kept
    // when the output budget has room (the last chunk of an entry always); else
    // the thread waits for room. When every thread at work would wait, this
    // one does not: entry is given back unclaimed, its output dropped, and
    // it is made again once the results come to it; false then.
    bool takeOutput(WalkEntry& entry, std::string& chunk, Last last);

    // Output of a listing's lines a thread hands on at once, at least.
    std::size_t outputChunk() const { return outputChunk_; }

    // Gives chunk the room of a buffer that was written, when there is one,
    // so that the budget's memory is used again rather than spread over
    // the threads' allocations.
    void reuseBuffer(std::string& chunk);

    // Bytes of output kept for entries not yet delivered: none once a
    // search that was not stopped is over.
    std::size_t outputKept() const { return pendingBytes_.load(std::memory_order_seq_cst); }

    // Whether the output kept for entries the results have not come to has
    // taken a quarter of its room.
    bool crowded() const { return pendingBytes_.load(std::memory_order_relaxed) > 0; }

    // Whether a sink said stop.
    bool stopped() const { return stopped_.load(std::memory_order_relaxed); }

private:
    struct Frame {
        std::vector<WalkDirectory*> members; // directories of equal paths in result order, merged
        std::vector<std::size_t> next;       // each member's next entry
        std::size_t ready = 0;               // members listed and their failures delivered
        bool sharedPath = false;
        std::size_t pathLength = 0;
    };
    struct Next {
        WalkEntry* entry = nullptr;
        WalkDirectory* member = nullptr;
        std::size_t memberIndex = 0;
    };

    // Under lock_.
    void deliverReady();
    bool waitFor(WalkEntry& entry, WalkDirectory& directory);
    Next nextOf(const Frame& frame) const;
    void enter(Next next);
    void leave();
    void deliverListing(const Frame& frame, const Next& next);
    void deliverDirectoryFailure(const Frame& frame, const WalkDirectory& member);
    void writePending(WalkEntry& entry);
    void dropPending(WalkEntry& entry);
    bool writeNow(WalkEntry& entry, std::string& chunk);
    void keep(WalkEntry& entry, std::string& chunk);
    bool reserveRoom(std::size_t bytes);
    bool giveBack(WalkEntry& entry, std::string& chunk);
    void outputBudgetChanged();
    // The path of name in member: path_ or shown_.
    std::string& pathOf(const Frame& frame, const WalkDirectory& member, std::string_view name);
    void reply(SinkReply answer);

    SearchSink& sink_;
    WorkQueues& queues_;
    OpenDirectories& directories_;
    const std::size_t outputAhead_;
    const std::size_t outputChunk_;
    std::mutex lock_;
    std::vector<Frame> frames_;
    std::string rootPath_;
    std::string path_;
    std::string shown_;
    std::atomic<std::size_t> pendingBytes_{0};
    std::mutex spareLock_;
    std::vector<std::string> spare_; // buffers of a chunk's room written, under spareLock_
    std::mutex budgetLock_;
    std::condition_variable roomMade_;
    std::atomic<unsigned> waitingForRoom_{0}; // changed under budgetLock_
    std::atomic<bool> stopped_{false};
};

} // namespace qen
