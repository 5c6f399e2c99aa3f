#pragma once
// The work of a search spread over its threads, as ripgrep's walker spreads
// it: each thread keeps a stack of its own, takes its newest work first and,
// when it has none, the older half of another's. A thread that finds no
// work sleeps until there is some; one that adds a batch of work wakes a
// sleeper only when there is one, and one that took a batch and left some
// behind wakes the next, so the threads come in one after the other.

#include "search/deadline.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace qen {

struct WalkDirectory;
struct WalkEntry;

// A directory to list (entry is its entry, directory the directory itself)
// or a listing to scan (entry the listing, directory the one it lies in).
struct WorkItem {
    WalkEntry* entry = nullptr;
    WalkDirectory* directory = nullptr;
};

// Holds true: work is claimed (EntryClaimed) by the one thread that does
// it, when it leaves a stack or the wanted slot; an item is in one place
// at most. busy_ counts
// the threads that are not looking for work in vain: the work is finished
// when it is 0 and every stack and the wanted slot are empty.
class WorkQueues {
public:
    explicit WorkQueues(unsigned threads);

    // For a search that writes lines in result order: while crowded() says
    // that the output made ahead of what is written has grown far, a thread
    // takes the work earliest in result order of all the stacks' next
    // items rather than its own, so that all threads work near what is
    // written next instead of filling the room for output far ahead of it.
    void takeEarliestWhen(std::function<bool()> crowded) { crowded_ = std::move(crowded); }

    // Adds work of thread, in the order it is to be done: items[0] first.
    void push(unsigned thread, const WorkItem* items, std::size_t count);

    enum class Taken { Work, Finished, DeadlinePassed };
    // The next work for thread: the wanted item, else (while crowded) the
    // earliest next item of all stacks, else its own newest, else the oldest
    // half of another's. Sleeps while there is none. Finished
    // once all work is done, or the search is stopped; with a deadline,
    // DeadlinePassed once it has passed (the thread may come again later).
    Taken take(unsigned thread, WorkItem& item, const Deadline& deadline = {});

    // The newest work of thread's own when it is a listing to scan in
    // directory: false when there is none, or the newest is other work.
    // Never sleeps.
    bool takeOwnListing(unsigned thread, const WalkDirectory* directory, WorkItem& item);

    // The one who delivers the results waits for item, which was given back
    // and is in no stack: it goes before all other work.
    void want(const WorkItem& item);

    // Threads that are not looking for work in vain.
    unsigned threadsAtWork();

    // The first thread takes no work from now on: it waits for the others
    // to finish it (waitUntilFinished). Only once another thread is added.
    void firstThreadOnlyWaits();
    // True once all work is done or the search is stopped; false when the
    // deadline passed before.
    bool waitUntilFinished(const Deadline& deadline);

    // Whoever is looking for work or sleeping gets Finished from now on.
    void stop();
    bool stopping() const { return stopping_.load(std::memory_order_relaxed); }
    const std::atomic<bool>& stopFlag() const { return stopping_; }

    // A thread added later, before it starts; it counts as busy until it
    // first finds no work. Its index is returned; when the thread cannot
    // be started after all, threadNotStarted() takes it back.
    unsigned addThread();
    void threadNotStarted();

private:
    struct Stack {
        std::mutex lock;
        std::deque<WorkItem> items; // the newest, taken first, at the back
    };

    bool claimWanted(WorkItem& item);
    // The newest item of the stack of thread stackIndex.
    bool popNewest(unsigned stackIndex, WorkItem& item);
    bool takeEarliest(WorkItem& item);
    bool steal(unsigned thread, WorkItem& item);
    bool anyWork();
    void wakeOne();
    // With idleLock_ held, after busy_ went down outside take().
    void settleIfIdle();

    std::vector<std::unique_ptr<Stack>> stacks_;
    std::function<bool()> crowded_;
    std::atomic<unsigned> threadCount_;
    std::mutex idleLock_;
    std::condition_variable workCame_;
    std::condition_variable ended_; // finished_ or stopping_
    std::atomic<unsigned> sleeping_{0};
    unsigned busy_;                  // under idleLock_
    bool finished_ = false;          // under idleLock_
    std::optional<WorkItem> wanted_; // under idleLock_
    std::atomic<bool> hasWanted_{false};
    std::atomic<bool> stopping_{false};
};

// Takes the item's work for the calling thread; false when another has it.
bool claim(const WorkItem& item);

} // namespace qen
