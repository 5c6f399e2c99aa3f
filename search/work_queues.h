#pragma once
// The work of a search spread over its threads, as ripgrep's walker spreads
// it: each thread keeps a stack of its own, takes its newest work first and,
// when it has none, the older half of another's. A thread that finds no
// work sleeps until there is some; one that adds a batch of work with more
// than one item besides its own next wakes a sleeper, when there is one,
// and one that took a batch and left some behind wakes the next, so the
// threads come in one after the other.
//
// Unlike ripgrep's, the results wait for their turn in result order, and a
// directory's entries are held until everything in it is delivered: a
// thread that steals the oldest work, far ahead of the output, would list
// directory after directory whose entries then only wait. So once the
// entries listed and not yet delivered pass a bound, a directory the
// results do not wait for is set aside rather than listed; it is listed
// once the results come to it, or when there is no other work, by a few
// threads at a time while the bound is passed (the others take their
// entries from them rather than each list a directory of its own).

#include "search/deadline.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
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
// at most (a directory set aside is in setAside_ alone, unclaimed and
// given back, until it is claimed). busy_ counts
// the threads that are not looking for work in vain: the work is finished
// when it is 0 and every stack and the wanted slot are empty.
class WorkQueues {
public:
    // entriesAhead: entries listed and not yet delivered beyond which
    // directories are set aside.
    WorkQueues(unsigned threads, std::size_t entriesAhead);

    // For a search that writes lines in result order: while crowded() says
    // that the output made ahead of what is written has grown far, a thread
    // takes the work earliest in result order of all the stacks' next
    // items rather than its own, so that all threads work near what is
    // written next instead of filling the room for output far ahead of it.
    void takeEarliestWhen(std::function<bool()> crowded) { crowded_ = std::move(crowded); }

    // Adds work of thread, in the order it is to be done: items[0] first.
    void push(unsigned thread, const WorkItem* items, std::size_t count);

    enum class Taken { Work, Finished, DeadlinePassed };
    // Entries of directories listed, and let go once delivered.
    void entriesListed(std::size_t count) { entriesHeld_.fetch_add(count, std::memory_order_relaxed); }
    void entriesLetGo(std::size_t count);

    // The next work for thread: the wanted item, else (while crowded) the
    // earliest next item of all stacks, else its own newest, else the oldest
    // half of another's (a directory among them set aside while too many
    // entries wait), else the earliest directory set aside. Sleeps while
    // there is none. Finished
    // once all work is done, or the search is stopped; with a deadline,
    // DeadlinePassed once it has passed (the thread may come again later).
    Taken take(unsigned thread, WorkItem& item, const Deadline& deadline = {});

    // The newest work of thread's own when it is a listing to scan in
    // directory: false when there is none, or the newest is other work.
    // Never sleeps.
    bool takeOwnListing(unsigned thread, const WalkDirectory* directory, WorkItem& item);

    // The one who delivers the results waits for item, which was given back
    // and is in no stack (a directory perhaps set aside): it goes before
    // all other work.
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
        // Whether items is not empty, written under lock: read without it,
        // it spares a look at a stack that had none.
        std::atomic<bool> holdsWork{false};
        // Its thread's work is a directory it lists, counted in listingsUnderway_,
        // or one set aside that it lists past the bound; its own.
        bool listsCounted = false;
        bool listsSetAside = false;
        // Where its thread last found the earliest item, and workAdded_ as
        // it was before it looked: the thread's own.
        unsigned earliestStack = 0;
        const WalkDirectory* earliestIn = nullptr; // compared, never followed
        std::uint64_t earliestAt = 0;
    };

    // Orders directory items as their results come (case twins by where
    // their entries lie).
    struct ComesFirst {
        bool operator()(const WorkItem& a, const WorkItem& b) const;
    };

    // A stack's newest item, taken and claimed; the stack's lock is held.
    static bool takeNewest(Stack& stack, WorkItem& item);
    // The stack's newest item when it is a listing of directory.
    static bool takeListingOf(Stack& stack, const WalkDirectory* directory, WorkItem& item);
    bool claimWanted(WorkItem& item);
    // Sets item, a directory just taken, aside when too many entries wait
    // and the results do not wait for it; false when it is to be listed.
    bool setAsideWhenFarAhead(unsigned thread, const WorkItem& item);
    bool roomToList(unsigned thread);
    bool farAhead() const { return entriesHeld_.load(std::memory_order_relaxed) > entriesAhead_; }
    // Under idleLock_.
    bool setAsideOpen() const;
    bool takeSetAside(unsigned thread, WorkItem& item);
    // The thread's last work is over.
    void listed(unsigned thread);
    // The newest item of the stack of thread stackIndex.
    bool popNewest(unsigned stackIndex, WorkItem& item);
    bool takeEarliest(unsigned thread, WorkItem& item);
    bool takeEarliestOfAll(Stack& own, WorkItem& item);
    // The newest item of the stack where own last found the earliest, while
    // it lies in the same directory and no work was added since.
    bool takeNextEarliest(Stack& own, WorkItem& item);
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
    const std::size_t entriesAhead_;
    std::atomic<std::size_t> entriesHeld_{0};
    std::set<WorkItem, ComesFirst> setAside_; // under idleLock_
    std::atomic<bool> hasSetAside_{false};
    std::atomic<unsigned> listingSetAside_{0}; // threads that list one past the bound
    std::atomic<std::size_t> listingsUnderway_{0};
    // Counts the times items came into a stack.
    std::atomic<std::uint64_t> workAdded_{0};
    std::atomic<bool> stopping_{false};
};

// Takes the item's work for the calling thread; false when another has it.
bool claim(const WorkItem& item);

} // namespace qen
