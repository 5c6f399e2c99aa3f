#include "search/ordered_results.h"

#include "search/open_directories.h"
#include "search/walk_tree.h"
#include "system/ansi_text.h"
#include "system/result_order.h"

#include <algorithm>
#include <cassert>
#include <chrono>

namespace qen {

namespace {

bool isDone(const WalkEntry& entry)
{
    return (entry.state.load(std::memory_order_acquire) & EntryDone) != 0;
}

bool samePlace(const WalkEntry& a, const WalkEntry& b)
{
    return compareByUpperAnsi(a.name(), b.name()) == 0;
}

// Each chunk is handed on, and written, on its own: with 64 KiB a search
// writing many lines on three to five threads spent a tenth of its time
// more than with 256 KiB (its peak memory is the same: the budget bounds it).
constexpr std::size_t largestOutputChunk = 256 * 1024;

} // namespace

OrderedResults::OrderedResults(SearchSink& sink, WorkQueues& queues, OpenDirectories& directories,
                               std::size_t outputAhead)
    : sink_(sink), queues_(queues), directories_(directories), outputAhead_(outputAhead),
      outputChunk_(std::clamp<std::size_t>(outputAhead / 8, 1, largestOutputChunk))
{
}

void OrderedResults::begin(WalkDirectory& root, std::string rootPath)
{
    std::lock_guard lock(lock_);
    rootPath_ = std::move(rootPath);
    path_ = rootPath_;
    frames_.push_back(Frame{{&root}, {0}, 0, true, path_.size()});
    deliverReady();
}

void OrderedResults::markDone(WalkEntry& entry)
{
    const std::uint8_t before = entry.state.fetch_or(EntryDone, std::memory_order_acq_rel);
    assert((before & (EntryClaimed | EntryDone)) == EntryClaimed);
    if ((before & EntryAwaited) == 0)
        return;
    std::lock_guard lock(lock_);
    deliverReady();
}

// The results wait for entry: when it is not done, whoever makes it done
// delivers on. One that was given back is in no thread's stack: it goes before
// all other work. True when it is not done.
bool OrderedResults::waitFor(WalkEntry& entry, WalkDirectory& directory)
{
    if (isDone(entry))
        return false;
    const std::uint8_t before = entry.state.fetch_or(EntryAwaited, std::memory_order_acq_rel);
    if ((before & EntryDone) != 0)
        return false;
    if ((before & EntryGivenBack) != 0 && (before & EntryClaimed) == 0)
        queues_.want(WorkItem{&entry, &directory});
    outputBudgetChanged(); // its thread may wait for room
    return true;
}

void OrderedResults::deliverReady()
{
    while (!frames_.empty() && !stopped()) {
        Frame& frame = frames_.back();
        while (frame.ready < frame.members.size()) {
            WalkDirectory& member = *frame.members[frame.ready];
            if (waitFor(*member.entry, member))
                return;
            if (member.error != 0)
                deliverDirectoryFailure(frame, member);
            ++frame.ready;
        }
        const Next next = nextOf(frame);
        if (next.entry == nullptr) {
            leave();
        } else if (next.entry->isDirectory()) {
            enter(next);
        } else {
            if (waitFor(*next.entry, *next.member))
                return;
            deliverListing(frame, next);
            ++frame.next[next.memberIndex];
        }
    }
}

// Of the members' next entries the first in result order; of equal ones
// the earlier member's, which the walk on one thread meets first.
OrderedResults::Next OrderedResults::nextOf(const Frame& frame) const
{
    Next best;
    for (std::size_t i = 0; i < frame.members.size(); ++i) {
        const WalkDirectory& member = *frame.members[i];
        if (frame.next[i] >= member.entryCount)
            continue;
        WalkEntry& entry = member.entryAt(frame.next[i]);
        if (best.entry == nullptr || precedesInResultOrder(entry.name(), i, best.entry->name(), best.memberIndex))
            best = Next{&entry, frame.members[i], i};
    }
    return best;
}

// Directories whose paths differ in letter case only have their results
// merged: they all go into one frame, in the order of the walk.
void OrderedResults::enter(Next next)
{
    Frame& frame = frames_.back();
    Frame child;
    for (std::size_t i = next.memberIndex; i < frame.members.size(); ++i) {
        const WalkDirectory& member = *frame.members[i];
        for (std::size_t& at = frame.next[i]; at < member.entryCount; ++at) {
            WalkEntry& entry = member.entryAt(at);
            if (!entry.isDirectory() || !samePlace(entry, *next.entry))
                break;
            child.members.push_back(entry.directory.get());
        }
    }
    child.next.assign(child.members.size(), 0);
    child.sharedPath = frame.sharedPath && child.members.size() == 1;
    path_.resize(frame.pathLength);
    if (child.sharedPath)
        path_.append(child.members.front()->entry->name());
    child.pathLength = path_.size();
    frames_.push_back(std::move(child));
}

void OrderedResults::leave()
{
    for (WalkDirectory* member : frames_.back().members) {
        assert(isDone(*member->entry));
        for (std::size_t i = 0; i < member->entryCount; ++i)
            assert(isDone(member->entryAt(i)));
        directories_.forget(*member);
        queues_.entriesLetGo(member->listedCount);
        member->releaseEntries();
    }
    frames_.pop_back();
    if (!frames_.empty())
        path_.resize(frames_.back().pathLength);
}

// A shared path gets the name at its end, in place: in a deep tree a
// copy of it for each hit would cost the square of the depth.
std::string& OrderedResults::pathOf(const Frame& frame, const WalkDirectory& member, std::string_view name)
{
    if (frame.sharedPath) {
        path_.resize(frame.pathLength);
        return path_.append(name);
    }
    shown_.assign(rootPath_);
    appendPathBelowRoot(shown_, member);
    return shown_.append(name);
}

void OrderedResults::deliverDirectoryFailure(const Frame& frame, const WalkDirectory& member)
{
    std::string path = pathOf(frame, member, {});
    if (path.size() > 1 && path.back() == '/')
        path.pop_back();
    reply(sink_.failure(ReadFailure{ReadFailure::Kind::Directory, path, member.error}));
}

void OrderedResults::deliverListing(const Frame& frame, const Next& next)
{
    WalkEntry& entry = *next.entry;
    assert(isDone(entry) && !entry.isDirectory());
    if (entry.outcome == ListingOutcome::NotListing ||
        (entry.outcome == ListingOutcome::Unreadable && entry.error == 0)) {
        dropPending(entry);
        return;
    }
    const std::string& shown = pathOf(frame, *next.member, entry.name());
    if (entry.outcome == ListingOutcome::NoHit) {
        dropPending(entry);
        reply(sink_.noHit(shown));
        return;
    }
    if (entry.outcome == ListingOutcome::Unreadable) {
        // The lines read before the failure, as one thread alone writes them.
        writePending(entry);
        if (!stopped())
            reply(sink_.failure(ReadFailure{ReadFailure::Kind::Listing, shown, entry.error}));
        return;
    }
    writePending(entry);
    if (!stopped())
        reply(sink_.hit(shown));
}

void OrderedResults::writePending(WalkEntry& entry)
{
    if (!entry.output)
        return;
    for (std::string& chunk : entry.output->chunks) {
        if (!stopped())
            reply(sink_.write(chunk));
        chunk.clear();
        // A short chunk was copied to its size (keep): too small to be used again.
        if (chunk.capacity() < outputChunk_)
            continue;
        std::lock_guard lock(spareLock_);
        if (chunk.capacity() * spare_.size() < outputAhead_)
            spare_.push_back(std::move(chunk));
    }
    pendingBytes_.fetch_sub(entry.output->bytes, std::memory_order_seq_cst);
    entry.output.reset();
    outputBudgetChanged();
}

void OrderedResults::dropPending(WalkEntry& entry)
{
    if (!entry.output)
        return;
    pendingBytes_.fetch_sub(entry.output->bytes, std::memory_order_seq_cst);
    entry.output.reset();
    outputBudgetChanged();
}

bool OrderedResults::writeNow(WalkEntry& entry, std::string& chunk)
{
    std::lock_guard lock(lock_);
    writePending(entry);
    if (!stopped())
        reply(sink_.write(chunk));
    chunk.clear();
    return true;
}

// A chunk that fills its buffer moves; a short one, the last of many a
// listing with few lines, is copied, so that a kept chunk holds no more
// memory than its bytes.
void OrderedResults::keep(WalkEntry& entry, std::string& chunk)
{
    if (!entry.output)
        entry.output = std::make_unique<PendingOutput>();
    entry.output->bytes += chunk.size();
    if (chunk.size() >= chunk.capacity() / 2)
        entry.output->chunks.push_back(std::move(chunk));
    else
        entry.output->chunks.emplace_back(chunk);
    chunk.clear();
}

void OrderedResults::reuseBuffer(std::string& chunk)
{
    std::lock_guard lock(spareLock_);
    if (!spare_.empty()) {
        chunk.swap(spare_.back());
        spare_.pop_back();
    }
}

bool OrderedResults::reserveRoom(std::size_t bytes)
{
    if (pendingBytes_.fetch_add(bytes, std::memory_order_seq_cst) + bytes <= outputAhead_)
        return true;
    pendingBytes_.fetch_sub(bytes, std::memory_order_seq_cst);
    return false;
}

bool OrderedResults::giveBack(WalkEntry& entry, std::string& chunk)
{
    std::uint8_t claimedAlone = EntryClaimed;
    if (!entry.state.compare_exchange_strong(claimedAlone, EntryGivenBack, std::memory_order_acq_rel))
        return writeNow(entry, chunk); // the results came to it meanwhile
    dropPending(entry);
    chunk.clear();
    return false;
}

// Those who wait for room look again. They count themselves before they
// look at the room, and whoever makes room looks at their count after.
void OrderedResults::outputBudgetChanged()
{
    if (waitingForRoom_.load(std::memory_order_seq_cst) == 0)
        return;
    std::lock_guard lock(budgetLock_);
    roomMade_.notify_all();
}

bool OrderedResults::takeOutput(WalkEntry& entry, std::string& chunk, Last last)
{
    const auto awaited = [&] { return (entry.state.load(std::memory_order_acquire) & EntryAwaited) != 0; };
    if (awaited())
        return writeNow(entry, chunk);
    if (last == Last::Yes) {
        pendingBytes_.fetch_add(chunk.size(), std::memory_order_seq_cst);
        keep(entry, chunk);
        return true;
    }
    std::unique_lock lock(budgetLock_);
    waitingForRoom_.fetch_add(1, std::memory_order_seq_cst);
    const auto leave = [&] {
        waitingForRoom_.fetch_sub(1, std::memory_order_relaxed);
        lock.unlock();
    };
    for (;;) {
        if (awaited()) {
            leave();
            return writeNow(entry, chunk);
        }
        if (queues_.stopping()) {
            leave();
            chunk.clear();
            return true;
        }
        if (reserveRoom(chunk.size())) {
            leave();
            keep(entry, chunk);
            return true;
        }
        // Every thread at work waits for room: the results wait for work
        // that none of them can come to (listings of two directories whose
        // paths differ in letter case only, in one thread's stack).
        if (waitingForRoom_.load(std::memory_order_relaxed) >= queues_.threadsAtWork()) {
            leave();
            return giveBack(entry, chunk);
        }
        // A thread that went idle meanwhile wakes no one: looked at again.
        roomMade_.wait_for(lock, std::chrono::milliseconds(50));
    }
}

void OrderedResults::reply(SinkReply answer)
{
    if (answer == SinkReply::Continue)
        return;
    stopped_.store(true, std::memory_order_relaxed);
    queues_.stop();
}

} // namespace qen
