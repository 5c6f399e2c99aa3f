#include "search/work_queues.h"

#include "search/walk_tree.h"
#include "system/ansi_text.h"

#include <atomic>
#include <cassert>

namespace qen {

// fetch_or returns the earlier state, so of several threads racing for an entry just the one that
// set the bit gets true.
bool claim(const WorkItem& item)
{
    return (item.entry->state.fetch_or(EntryClaimed, std::memory_order_acq_rel) & EntryClaimed) == 0;
}

namespace {

// Directories set aside that threads with no other work list at once past
// the bound: one alone leaves the others idle while it lists a small
// directory, all at once would list as many far ahead.
constexpr unsigned listingsPastTheBound = 4;

} // namespace

bool WorkQueues::takeNewest(Stack& stack, WorkItem& item)
{
    item = stack.items.back();
    stack.items.pop_back();
    stack.holdsWork.store(!stack.items.empty(), std::memory_order_relaxed);
    const bool claimed = claim(item);
    assert(claimed);
    return claimed;
}

WorkQueues::WorkQueues(unsigned threads, std::size_t entriesAhead)
    : threadCount_(1), busy_(1), entriesAhead_(entriesAhead)
{
    for (unsigned i = 0; i < threads; ++i)
        stacks_.push_back(std::make_unique<Stack>());
}

unsigned WorkQueues::addThread()
{
    std::lock_guard lock(idleLock_);
    assert(threadCount_.load() < stacks_.size());
    // Counted before the new thread runs, so the search cannot end before its first take.
    ++busy_;
    return threadCount_.fetch_add(1, std::memory_order_release);
}

void WorkQueues::threadNotStarted()
{
    std::lock_guard lock(idleLock_);
    --busy_;
    threadCount_.fetch_sub(1, std::memory_order_release);
    settleIfIdle();
}

void WorkQueues::wakeOne()
{
    // A sleeper holds this lock from its look at the stacks until it waits, so the notification
    // cannot fall in between and be lost.
    std::lock_guard lock(idleLock_);
    workCame_.notify_one();
}

void WorkQueues::push(unsigned thread, const WorkItem* items, std::size_t count)
{
    {
        Stack& stack = *stacks_[thread];
        std::lock_guard lock(stack.lock);
        for (std::size_t i = count; i-- > 0;)
            stack.items.push_back(items[i]);
        stack.holdsWork.store(!stack.items.empty(), std::memory_order_relaxed);
    }
    workAdded_.fetch_add(1, std::memory_order_release);
    // A sleeper counts itself before it looks at the stacks, and this looks
    // at the count after the items are in: one of the two sees the other.
    // The thread takes the first item itself; one item left besides is not
    // worth a thread woken to take it from far off. (In a tree of one
    // directory in the other each level would wake one, to take that
    // level's listing and open its level again from far above.)
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (count > 2 && sleeping_.load(std::memory_order_relaxed) > 0)
        wakeOne();
}

void WorkQueues::want(const WorkItem& item)
{
    std::lock_guard lock(idleLock_);
    // A directory given back was set aside: one no longer there was taken
    // from there meanwhile, and is claimed.
    if (item.entry->isDirectory()) {
        if ((item.entry->state.load(std::memory_order_acquire) & EntryClaimed) != 0 || setAside_.erase(item) == 0)
            return;
        hasSetAside_.store(!setAside_.empty(), std::memory_order_release);
    }
    wanted_ = item;
    hasWanted_.store(true, std::memory_order_release);
    workCame_.notify_one();
}

bool WorkQueues::claimWanted(WorkItem& item)
{
    if (!hasWanted_.load(std::memory_order_acquire))
        return false;
    {
        std::lock_guard lock(idleLock_);
        if (!wanted_)
            return false;
        item = *wanted_;
        wanted_.reset();
        hasWanted_.store(false, std::memory_order_relaxed);
    }
    return claim(item);
}

// A listing not yet over has handed out all its entries but listedBatch at
// most, so that many are counted for it: else all threads, each taking a
// directory while the entries seem few, would list past the bound at once.
bool WorkQueues::roomToList(unsigned thread)
{
    const std::size_t underway = listingsUnderway_.fetch_add(1, std::memory_order_relaxed) + 1;
    if (entriesHeld_.load(std::memory_order_relaxed) + underway * listedBatch <= entriesAhead_) {
        stacks_[thread]->listsCounted = true;
        return true;
    }
    listingsUnderway_.fetch_sub(1, std::memory_order_relaxed);
    return false;
}

bool WorkQueues::setAsideWhenFarAhead(unsigned thread, const WorkItem& item)
{
    if (!item.entry->isDirectory() || roomToList(thread))
        return false;
    std::lock_guard lock(idleLock_);
    // Unclaimed only while the results do not wait for it: once they do,
    // they want it (OrderedResults), and want() takes it out of setAside_
    // under this lock again.
    std::uint8_t claimedAlone = EntryClaimed;
    if (!item.entry->state.compare_exchange_strong(claimedAlone, EntryGivenBack, std::memory_order_acq_rel))
        return false;
    setAside_.insert(item);
    hasSetAside_.store(true, std::memory_order_release);
    return true;
}

bool WorkQueues::setAsideOpen() const
{
    return !setAside_.empty() &&
           (!farAhead() || listingSetAside_.load(std::memory_order_seq_cst) < listingsPastTheBound);
}

bool WorkQueues::takeSetAside(unsigned thread, WorkItem& item)
{
    if (!hasSetAside_.load(std::memory_order_acquire))
        return false;
    std::lock_guard lock(idleLock_);
    if (!setAsideOpen())
        return false;
    if (farAhead()) {
        listingSetAside_.fetch_add(1, std::memory_order_seq_cst);
        stacks_[thread]->listsSetAside = true;
    }
    item = *setAside_.begin();
    setAside_.erase(setAside_.begin());
    hasSetAside_.store(!setAside_.empty(), std::memory_order_release);
    return claim(item);
}

// A sleeper counts itself before it looks whether it may take a directory
// set aside, and this looks at the count after what it looks at changed.
void WorkQueues::listed(unsigned thread)
{
    Stack& own = *stacks_[thread];
    if (own.listsCounted) {
        own.listsCounted = false;
        listingsUnderway_.fetch_sub(1, std::memory_order_relaxed);
    }
    if (!own.listsSetAside)
        return;
    own.listsSetAside = false;
    listingSetAside_.fetch_sub(1, std::memory_order_seq_cst);
    if (hasSetAside_.load(std::memory_order_acquire) && sleeping_.load(std::memory_order_seq_cst) > 0)
        wakeOne();
}

void WorkQueues::entriesLetGo(std::size_t count)
{
    entriesHeld_.fetch_sub(count, std::memory_order_seq_cst);
    if (hasSetAside_.load(std::memory_order_acquire) && sleeping_.load(std::memory_order_seq_cst) > 0)
        wakeOne();
}

namespace {

// Where an item stands: its directory of the walk and its entry there. The
// start of a walk stands in no directory.
struct Place {
    const WalkDirectory* directory;
    const WalkEntry* entry;
};

Place placeOf(const WorkItem& item)
{
    return {item.entry->isDirectory() ? item.directory->parent : item.directory, item.entry};
}

Place parentPlace(const WalkDirectory& directory)
{
    return {directory.parent, directory.entry};
}

// By the names, as the directory orders its entries; case twins by where
// they lie, which is their order unless the directory was large.
bool entryFirst(const WalkEntry* a, const WalkEntry* b)
{
    const int order = compareByUpperAnsi(a->name(), b->name());
    return order != 0 ? order < 0 : std::less<const WalkEntry*>()(a, b);
}

// Whether a comes before b in result order.
bool comesFirst(const WorkItem& a, const WorkItem& b)
{
    Place x = placeOf(a);
    Place y = placeOf(b);
    if (x.directory == nullptr || y.directory == nullptr)
        return x.directory == nullptr && y.directory != nullptr;
    const std::size_t depthOfA = x.directory->depth;
    const std::size_t depthOfB = y.directory->depth;
    while (x.directory->depth > y.directory->depth)
        x = parentPlace(*x.directory);
    while (y.directory->depth > x.directory->depth)
        y = parentPlace(*y.directory);
    while (x.directory != y.directory) {
        x = parentPlace(*x.directory);
        y = parentPlace(*y.directory);
    }
    // Else one lies in the other: a directory comes before what it holds.
    return x.entry != y.entry ? entryFirst(x.entry, y.entry) : depthOfA < depthOfB;
}

} // namespace

bool WorkQueues::ComesFirst::operator()(const WorkItem& a, const WorkItem& b) const
{
    return comesFirst(a, b);
}

// Nearly every time, the earliest item is the next one of the directory
// whose listing the thread took last, in the same stack: while no work came
// in, that one is taken without a look at every stack.
bool WorkQueues::takeEarliest(unsigned thread, WorkItem& item)
{
    Stack& own = *stacks_[thread];
    return takeNextEarliest(own, item) || takeEarliestOfAll(own, item);
}

bool WorkQueues::takeNextEarliest(Stack& own, WorkItem& item)
{
    if (own.earliestIn == nullptr || own.earliestAt != workAdded_.load(std::memory_order_acquire))
        return false;
    Stack& stack = *stacks_[own.earliestStack];
    return stack.holdsWork.load(std::memory_order_relaxed) && takeListingOf(stack, own.earliestIn, item);
}

bool WorkQueues::takeEarliestOfAll(Stack& own, WorkItem& item)
{
    own.earliestIn = nullptr;
    own.earliestAt = workAdded_.load(std::memory_order_acquire);
    const unsigned threads = threadCount_.load(std::memory_order_acquire);
    // The earliest top so far stays locked while the next is compared with
    // it: a top another thread took meanwhile could be done and its
    // directory let go while it is still being compared. Only two locks are
    // held at once, always taken in the order of the stacks, so that the
    // threads that look do not wait in a row for every lock.
    std::unique_lock<std::mutex> earliestLock;
    unsigned earliest = threads;
    for (unsigned i = 0; i < threads; ++i) {
        Stack& stack = *stacks_[i];
        if (!stack.holdsWork.load(std::memory_order_relaxed))
            continue;
        std::unique_lock lock(stack.lock);
        if (stack.items.empty() ||
            (earliest < threads && !comesFirst(stack.items.back(), stacks_[earliest]->items.back())))
            continue;
        earliest = i;
        earliestLock = std::move(lock);
    }
    if (earliest == threads || !takeNewest(*stacks_[earliest], item))
        return false;
    if (!item.entry->isDirectory()) {
        own.earliestStack = earliest;
        own.earliestIn = item.directory;
    }
    return true;
}

bool WorkQueues::popNewest(unsigned stackIndex, WorkItem& item)
{
    Stack& stack = *stacks_[stackIndex];
    std::lock_guard lock(stack.lock);
    if (stack.items.empty())
        return false;
    return takeNewest(stack, item);
}

bool WorkQueues::takeOwnListing(unsigned thread, const WalkDirectory* directory, WorkItem& item)
{
    return takeListingOf(*stacks_[thread], directory, item);
}

bool WorkQueues::takeListingOf(Stack& stack, const WalkDirectory* directory, WorkItem& item)
{
    std::lock_guard lock(stack.lock);
    if (stack.items.empty() || stack.items.back().directory != directory || stack.items.back().entry->isDirectory())
        return false;
    return takeNewest(stack, item);
}

bool WorkQueues::steal(unsigned thread, WorkItem& item)
{
    const unsigned threads = threadCount_.load(std::memory_order_acquire);
    std::vector<WorkItem> taken;
    for (unsigned step = 1; step < threads; ++step) {
        bool leftOver = false;
        {
            Stack& victim = *stacks_[(thread + step) % threads];
            std::lock_guard lock(victim.lock);
            const auto half = static_cast<std::ptrdiff_t>((victim.items.size() + 1) / 2);
            taken.assign(victim.items.begin(), victim.items.begin() + half);
            victim.items.erase(victim.items.begin(), victim.items.begin() + half);
            victim.holdsWork.store(!victim.items.empty(), std::memory_order_relaxed);
            leftOver = !victim.items.empty();
        }
        if (taken.empty())
            continue;
        {
            Stack& own = *stacks_[thread];
            std::lock_guard lock(own.lock);
            own.items.insert(own.items.end(), taken.begin(), taken.end());
            own.holdsWork.store(!own.items.empty(), std::memory_order_relaxed);
        }
        workAdded_.fetch_add(1, std::memory_order_release);
        // Someone else may take from the victim or from the thief.
        std::atomic_thread_fence(std::memory_order_seq_cst);
        if ((leftOver || taken.size() > 1) && sleeping_.load(std::memory_order_relaxed) > 0)
            wakeOne();
        return popNewest(thread, item);
    }
    return false;
}

bool WorkQueues::anyWork()
{
    if (hasWanted_.load(std::memory_order_acquire) || setAsideOpen())
        return true;
    const unsigned threads = threadCount_.load(std::memory_order_acquire);
    for (unsigned i = 0; i < threads; ++i) {
        Stack& stack = *stacks_[i];
        std::lock_guard lock(stack.lock);
        if (!stack.items.empty())
            return true;
    }
    return false;
}

WorkQueues::Taken WorkQueues::take(unsigned thread, WorkItem& item, const Deadline& deadline)
{
    listed(thread);
    for (;;) {
        if (stopping())
            return Taken::Finished;
        if (deadline && std::chrono::steady_clock::now() >= *deadline)
            return Taken::DeadlinePassed;
        if (claimWanted(item) || (crowded_ && crowded_() && takeEarliest(thread, item)))
            return Taken::Work;
        if (popNewest(thread, item) || steal(thread, item)) {
            if (setAsideWhenFarAhead(thread, item))
                continue;
            return Taken::Work;
        }
        if (takeSetAside(thread, item))
            return Taken::Work;
        std::unique_lock lock(idleLock_);
        assert(busy_ > 0);
        --busy_;
        for (;;) {
            if (stopping() || finished_)
                return Taken::Finished;
            sleeping_.fetch_add(1, std::memory_order_seq_cst);
            if (anyWork()) {
                sleeping_.fetch_sub(1, std::memory_order_relaxed);
                ++busy_;
                break;
            }
            if (busy_ == 0) {
                assert(!hasWanted_.load());
                sleeping_.fetch_sub(1, std::memory_order_relaxed);
                finished_ = true;
                workCame_.notify_all();
                ended_.notify_all();
                return Taken::Finished;
            }
            const bool timedOut = deadline ? workCame_.wait_until(lock, *deadline) == std::cv_status::timeout
                                           : (workCame_.wait(lock), false);
            sleeping_.fetch_sub(1, std::memory_order_relaxed);
            if (timedOut && !stopping() && !finished_) {
                ++busy_;
                return Taken::DeadlinePassed;
            }
        }
    }
}

unsigned WorkQueues::threadsAtWork()
{
    std::lock_guard lock(idleLock_);
    return busy_;
}

// Gives up the count thread 0 has held since construction; otherwise busy_ could not reach zero
// while it waits.
void WorkQueues::firstThreadOnlyWaits()
{
    std::lock_guard lock(idleLock_);
    assert(busy_ > 0 && threadCount_.load() > 1);
    --busy_;
    settleIfIdle();
}

void WorkQueues::settleIfIdle()
{
    // The others may all be asleep already: the last to leave the work
    // either hands what is left to a sleeper or ends the search.
    if (busy_ != 0)
        return;
    // The woken sleeper finds the work in its own loop and counts itself busy again.
    if (anyWork()) {
        workCame_.notify_one();
        return;
    }
    finished_ = true;
    workCame_.notify_all();
    ended_.notify_all();
}

bool WorkQueues::waitUntilFinished(const Deadline& deadline)
{
    std::unique_lock lock(idleLock_);
    const auto over = [&] { return finished_ || stopping(); };
    if (!deadline) {
        ended_.wait(lock, over);
        return true;
    }
    // False means the deadline passed with the search neither finished nor stopped.
    return ended_.wait_until(lock, *deadline, over);
}

void WorkQueues::stop()
{
    stopping_.store(true, std::memory_order_relaxed);
    std::lock_guard lock(idleLock_);
    workCame_.notify_all();
    ended_.notify_all();
}

} // namespace qen
