#include "search/ordered_scans.h"

#include "platform/descriptor_table.h"
#include "search/search_engine.h"

#include <algorithm>
#include <system_error>

namespace qen {

namespace {

// Listings on their way at once. Each may hold its directory open, so the
// ring bounds the descriptors in use as well as the memory.
constexpr std::size_t slotsInFlight = 256;

// Descriptors a search with threads may hold at once: the directories of
// the slots, the walk's open levels, and a file per thread, with room.
constexpr int descriptorsReserved = 1024;

} // namespace

namespace {

// Without lines, a listing is a hit at its first matching line (unless no
// matching line is wanted at all).
LineChoice firstMatchOnly(const LineChoice& asked)
{
    LineChoice choice;
    choice.maxMatches = std::min<std::uint64_t>(1, asked.maxMatches.value_or(1));
    return choice;
}

} // namespace

OrderedScans::Scanner::Scanner(const SearchTerm& term, const LineChoice& choice, bool wantLines)
{
    if (!wantLines && term.candidatesAreOccurrences() && choice.maxMatches != 0u)
        scanner_ = std::make_unique<ListingScanner>(term.matched(), term.caseMode() == CaseMode::Match);
    else
        lines_ = std::make_unique<LineMatcher>(term, wantLines ? choice : firstMatchOnly(choice));
}

ScanResult OrderedScans::Scanner::scanAt(int directoryFd, const std::string& name, MatchedLines& lines)
{
    return lines_ ? lines_->gatherAt(directoryFd, name, lines) : scanner_->scanAt(directoryFd, name);
}

int OrderedScans::Scanner::error() const
{
    return lines_ ? lines_->error() : scanner_->error();
}

OrderedScans::OrderedScans(const SearchTerm& term, const LineChoice& choice, unsigned threads,
                           const SearchSinks& sinks)
    : sinks_(sinks), ownScanner_(term, choice, bool(sinks.hitLines))
{
    if (threads <= 1)
        return;
    reserveDescriptorTable(descriptorsReserved);
    ring_ = std::vector<Slot>(slotsInFlight);
    for (unsigned i = 1; i < threads; ++i)
        scanners_.push_back(std::make_unique<Scanner>(term, choice, bool(sinks.hitLines)));
    // A thread the system cannot give is done without: the search runs on
    // those it has, on the calling thread alone if need be.
    try {
        for (auto& scanner : scanners_)
            threads_.emplace_back([this, &scanner] { work(*scanner); });
    } catch (const std::system_error&) {
    }
}

OrderedScans::~OrderedScans()
{
    finish();
}

void OrderedScans::deliver(const Slot& slot)
{
    if (!slot.directory) {
        if (sinks_.failure)
            sinks_.failure(ReadFailure{ReadFailure::Kind::Directory, slot.name, slot.error});
        return;
    }
    if (slot.result == ScanResult::NoHit)
        return;
    outputPath_.assign(slot.directory->path()).append(slot.name);
    if (slot.result == ScanResult::Hit && sinks_.hitLines)
        sinks_.hitLines(outputPath_, slot.lines);
    else if (slot.result == ScanResult::Hit)
        sinks_.hit(outputPath_);
    else if (sinks_.failure && slot.error != 0) // 0: not a regular file after all, so no listing
        sinks_.failure(ReadFailure{ReadFailure::Kind::Listing, outputPath_, slot.error});
}

void OrderedScans::addListing(const std::shared_ptr<const WalkDirectory>& directory, const std::string& name)
{
    if (threads_.empty()) {
        Slot slot;
        slot.directory = directory;
        slot.name = name;
        slot.result = ownScanner_.scanAt(directory->fd(), name, slot.lines);
        slot.error = ownScanner_.error();
        deliver(slot);
        return;
    }
    makeRoom();
    Slot& slot = slotOf(added_);
    slot.directory = directory;
    slot.name = name;
    slot.state.store(State::Queued, std::memory_order_relaxed);
    publish();
}

void OrderedScans::addUnreadableDirectory(const std::string& shown, int error)
{
    if (threads_.empty()) {
        Slot failure;
        failure.name = shown;
        failure.error = error;
        deliver(failure);
        return;
    }
    // Nothing to scan: it is done as it is added; a thread that claims it
    // passes it over.
    makeRoom();
    Slot& slot = slotOf(added_);
    slot.directory.reset();
    slot.name = shown;
    slot.error = error;
    slot.state.store(State::Done, std::memory_order_relaxed);
    publish();
}

void OrderedScans::publish()
{
    ++added_;
    published_.store(added_, std::memory_order_release);
    news_.fetch_add(1, std::memory_order_release);
    news_.notify_one();
    deliverFinished();
}

void OrderedScans::scanOrWaitForHead()
{
    if (!scanNext(ownScanner_)) {
        Slot& head = slotOf(delivered_);
        for (State state = head.state.load(std::memory_order_acquire); state != State::Done;
             state = head.state.load(std::memory_order_acquire))
            head.state.wait(state, std::memory_order_acquire);
    }
    deliverFinished();
}

void OrderedScans::makeRoom()
{
    while (added_ - delivered_ == ring_.size()) {
        scanOrWaitForHead();
    }
}

bool OrderedScans::scanNext(Scanner& scanner)
{
    std::uint64_t next = claimed_.load(std::memory_order_relaxed);
    for (;;) {
        if (next >= published_.load(std::memory_order_acquire))
            return false;
        if (!claimed_.compare_exchange_weak(next, next + 1, std::memory_order_acq_rel))
            continue;
        Slot& slot = slotOf(next);
        State queued = State::Queued;
        if (!slot.state.compare_exchange_strong(queued, State::Scanning, std::memory_order_acquire))
            return true; // a failure, done as it was added
        slot.result = scanner.scanAt(slot.directory->fd(), slot.name, slot.lines);
        slot.error = scanner.error();
        slot.state.store(State::Done, std::memory_order_release);
        slot.state.notify_one();
        return true;
    }
}

void OrderedScans::deliverFinished()
{
    while (delivered_ < added_) {
        Slot& head = slotOf(delivered_);
        if (head.state.load(std::memory_order_acquire) != State::Done)
            return;
        deliver(head);
        head.directory.reset();
        head.state.store(State::Free, std::memory_order_relaxed);
        ++delivered_;
    }
}

void OrderedScans::work(Scanner& scanner)
{
    for (;;) {
        const std::uint32_t news = news_.load(std::memory_order_acquire);
        if (scanNext(scanner))
            continue;
        if (closing_.load(std::memory_order_acquire))
            return;
        news_.wait(news, std::memory_order_acquire);
    }
}

void OrderedScans::finish()
{
    if (threads_.empty())
        return;
    closing_.store(true, std::memory_order_release);
    news_.fetch_add(1, std::memory_order_release);
    news_.notify_all();
    while (delivered_ < added_) {
        scanOrWaitForHead();
    }
    for (auto& thread : threads_)
        thread.join();
    threads_.clear();
}

} // namespace qen
