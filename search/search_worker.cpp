#include "search/search_worker.h"

#include "search/directory_walk.h"
#include "system/file_finder.h"

#include <algorithm>
#include <cerrno>

namespace qen {

namespace {

// Room for the line that passes a chunk of output, so that a chunk is
// allocated once.
constexpr std::size_t chunkMargin = 4 * 1024;

bool outOfDescriptors(int error)
{
    return error == EMFILE || error == ENFILE;
}

// A file opened by its name in a listed directory is taken to be what the
// listing said, a regular file; what is found in it (a hit, a failed read)
// counts only once that is known. A FIFO or a device that took the name
// since is passed over: it was opened without blocking, and its reads
// hand over what is there or fail at once.
bool provenRegular(FileReader& file)
{
    return file.sizeAtOpen() >= 0 || file.confirmRegular() == 0;
}

ListingOutcome outcomeOf(ScanResult result)
{
    switch (result) {
    case ScanResult::Hit: return ListingOutcome::Hit;
    case ScanResult::NoHit: return ListingOutcome::NoHit;
    case ScanResult::Unreadable: break;
    }
    return ListingOutcome::Unreadable;
}

} // namespace

SearchWorker::SearchWorker(SharedSearchState& shared, unsigned index)
    : shared_(shared), index_(index), scanner_(shared.settings.matcher, shared.queues.stopFlag()),
      chunk_(shared.results.outputChunk())
{
    if (shared.settings.formatters) {
        lines_ = std::make_unique<MatchingLineSearch>(shared.settings.matcher, shared.settings.lines,
                                                      shared.queues.stopFlag());
        formatter_ = shared.settings.formatters();
    }
}

void SearchWorker::process(const WorkItem& item)
{
    if (item.entry->isDirectory())
        list(*item.directory);
    // A search held before each listing takes them one at a time.
    else if (!lines_ && !shared_.settings.beforeListing && ringReady())
        scanThroughRing(item);
    else
        scan(*item.directory, *item.entry);
}

void SearchWorker::list(WalkDirectory& directory)
{
    // The listing is a use of the directory until it ends; each entry opens
    // something in it once.
    directory.usesLeft.store(1, std::memory_order_relaxed);
    const auto handOut = [&](WalkEntry* first, std::size_t count) {
        directory.usesLeft.fetch_add(static_cast<std::uint32_t>(count), std::memory_order_relaxed);
        shared_.queues.entriesListed(count);
        batch_.clear();
        for (WalkEntry* entry = first; entry != first + count; ++entry)
            batch_.push_back(WorkItem{entry, entry->isDirectory() ? entry->directory.get() : &directory});
        shared_.queues.push(index_, batch_.data(), batch_.size());
    };
    const int fd = shared_.directories.pin(directory);
    if (fd < 0) {
        directory.error = errno;
    } else {
        // Listing takes a descriptor of its own.
        for (unsigned attempt = 0;; ++attempt) {
            listDirectory(fd, directory, handOut, shared_.settings.listings);
            if (directory.entryCount > 0 || directory.entries || !outOfDescriptors(directory.error) ||
                !shared_.directories.waitForDescriptor(attempt))
                break;
        }
        shared_.directories.unpin(directory);
        shared_.directories.descriptorClosed();
    }
    shared_.directories.useDone(directory);
    shared_.results.markDone(*directory.entry);
}

bool SearchWorker::open(WalkDirectory& directory, WalkEntry& entry, FileReader& file)
{
    entry.outcome = ListingOutcome::Unreadable;
    const int fd = shared_.directories.pin(directory);
    if (fd < 0) {
        entry.error = errno;
        shared_.directories.useDone(directory);
        return false;
    }
    const bool opened = openIn(fd, entry, file);
    shared_.directories.unpin(directory);
    shared_.directories.useDone(directory);
    return opened;
}

bool SearchWorker::openIn(int fd, WalkEntry& entry, FileReader& file)
{
    bool opened = false;
    if (shared_.target == SearchTarget::Kind::Listings && !plainFileExistsAt(fd, entry.nameBytes)) {
        entry.outcome = ListingOutcome::NotListing;
    } else {
        for (unsigned attempt = 0;; ++attempt) {
            shared_.filesGate.enter();
            opened = file.openFoundAt(fd, entry.nameBytes) == 0;
            shared_.filesGate.leave();
            if (opened || !outOfDescriptors(file.lastError()) || !shared_.directories.waitForDescriptor(attempt))
                break;
        }
        entry.error = file.lastError();
    }
    return opened;
}

void SearchWorker::scan(WalkDirectory& directory, WalkEntry& entry)
{
    if (shared_.settings.beforeListing)
        shared_.settings.beforeListing(entry.name());
    FileReader file;
    if (open(directory, entry, file)) {
        if (lines_) {
            if (!scanForLines(directory, entry, file))
                return;
        } else {
            scanOpen(entry, file);
        }
    }
    shared_.listingsSearched.fetch_add(1, std::memory_order_relaxed);
    shared_.results.markDone(entry);
}

void SearchWorker::scanOpen(WalkEntry& entry, FileReader& file)
{
    const ScanResult result = scanner_.scan(file);
    entry.outcome = outcomeOf(result);
    entry.error = scanner_.error();
    if (result != ScanResult::NoHit && !provenRegular(file)) {
        entry.outcome = ListingOutcome::Unreadable;
        entry.error = 0;
    }
    shared_.filesGate.enter();
    file.close();
    shared_.filesGate.leave();
    shared_.directories.descriptorClosed();
}

void SearchWorker::leave()
{
    ring_.reset();
    output_ = std::string();
    batch_ = std::vector<WorkItem>();
}

bool SearchWorker::ringReady()
{
    if (!ringTried_) {
        ringTried_ = true;
        if (shared_.readThroughRings) {
            ring_ = std::make_unique<ListingRing>();
            if (!ring_->start())
                ring_.reset();
        }
    }
    return ring_ != nullptr;
}

void SearchWorker::scanThroughRing(const WorkItem& item)
{
    // Only listings of the one directory: listings of many would keep as
    // many directories open at once, which a deep tree cannot afford. A
    // thread claims as many as its window while they turn out small, and
    // fewer once they are large, so that large listings are left to the
    // other threads rather than scanned one after the other here; and more
    // while they wait for the device, which then has that many reads.
    submitToRing(item);
    WorkItem more;
    for (;;) {
        while (ring_->inFlight() < ringWindow_ && !shared_.queues.stopping() &&
               shared_.queues.takeOwnListing(index_, item.directory, more))
            submitToRing(more);
        if (ring_->idle())
            break;
        const ListingRing::Done done = ring_->next(prefetched_);
        const bool large = done.outcome == ListingRing::Outcome::ReadAhead && prefetched_.goesOn();
        const unsigned most = done.fromDevice ? ListingRing::slotCount : ListingRing::slotsInMemory;
        ringWindow_ = large ? std::max(1u, ringWindow_ / 2) : std::min(most, ringWindow_ * 2);
        finishFromRing(done);
    }
    prefetched_.close();
}

void SearchWorker::submitToRing(const WorkItem& item)
{
    WalkEntry& entry = *item.entry;
    WalkDirectory& directory = *item.directory;
    entry.outcome = ListingOutcome::Unreadable;
    const int fd = shared_.directories.pin(directory);
    if (fd < 0) {
        entry.error = errno;
        shared_.directories.useDone(directory);
        shared_.listingsSearched.fetch_add(1, std::memory_order_relaxed);
        shared_.results.markDone(entry);
        return;
    }
    if (shared_.target == SearchTarget::Kind::Listings && !plainFileExistsAt(fd, entry.nameBytes)) {
        entry.outcome = ListingOutcome::NotListing;
        shared_.directories.unpin(directory);
        shared_.directories.useDone(directory);
        shared_.listingsSearched.fetch_add(1, std::memory_order_relaxed);
        shared_.results.markDone(entry);
        return;
    }
    const unsigned slot = ring_->submit(fd, entry.nameBytes);
    inRing_[slot] = item;
    directoryFdInRing_[slot] = fd;
}

void SearchWorker::finishFromRing(const ListingRing::Done& done)
{
    WalkEntry& entry = *inRing_[done.slot].entry;
    WalkDirectory& directory = *inRing_[done.slot].directory;
    switch (done.outcome) {
    case ListingRing::Outcome::ReadAhead: {
        const ScanResult result = scanner_.scan(prefetched_);
        entry.outcome = outcomeOf(result);
        entry.error = scanner_.error();
        if (prefetched_.goesOn()) {
            if (result != ScanResult::NoHit && prefetched_.sizeAtOpen() < 0 && prefetched_.confirmRegular() != 0) {
                entry.outcome = ListingOutcome::Unreadable;
                entry.error = 0;
            }
            prefetched_.close();
            shared_.directories.descriptorClosed();
        }
        break;
    }
    case ListingRing::Outcome::OpenFailed: entry.error = done.error; break;
    case ListingRing::Outcome::ReadAsBefore: {
        FileReader file;
        if (openIn(directoryFdInRing_[done.slot], entry, file))
            scanOpen(entry, file);
        break;
    }
    }
    shared_.directories.unpin(directory);
    shared_.directories.useDone(directory);
    shared_.listingsSearched.fetch_add(1, std::memory_order_relaxed);
    shared_.results.markDone(entry);
}

bool SearchWorker::scanForLines(WalkDirectory& directory, WalkEntry& entry, FileReader& file)
{
    // A listing must hold every term before any of its lines is shown:
    // the scan says whether it does, and only then are its lines read.
    if (shared_.settings.matcher->wantsEveryTerm()) {
        const ScanResult decided = scanner_.scan(file);
        if (decided != ScanResult::Hit || !file.rewind()) {
            entry.outcome = decided == ScanResult::NoHit ? ListingOutcome::NoHit : ListingOutcome::Unreadable;
            entry.error = decided == ScanResult::Hit ? file.lastError() : scanner_.error();
            return true;
        }
    }
    output_.clear();
    output_.reserve(chunk_ + chunkMargin);
    bool begun = false;
    bool givenBack = false;
    bool regular = true;
    const ScanResult result = lines_->search(file, [&](const ShownLine& line) {
        if (!begun) {
            if (!provenRegular(file)) {
                regular = false;
                return LinesWanted::NoMore;
            }
            formatter_->beginListing(pathOf(directory, entry), output_);
            begun = true;
        }
        const LinesWanted wanted = formatter_->line(line, output_);
        if (output_.size() >= chunk_) {
            if (!shared_.results.takeOutput(entry, output_, OrderedResults::Last::No)) {
                givenBack = true;
                return LinesWanted::NoMore;
            }
            if (output_.capacity() < chunk_)
                shared_.results.reuseBuffer(output_);
            output_.reserve(chunk_ + chunkMargin);
        }
        return wanted;
    });
    if (givenBack)
        return false;
    if (begun)
        formatter_->endListing(lines_->bytesRead(), output_);
    else
        formatter_->listingWithoutLines(lines_->bytesRead());
    if (!output_.empty())
        shared_.results.takeOutput(entry, output_, OrderedResults::Last::Yes);
    entry.outcome = outcomeOf(result);
    entry.error = lines_->error();
    if (!regular || (result == ScanResult::Unreadable && !provenRegular(file))) {
        entry.outcome = ListingOutcome::Unreadable;
        entry.error = 0;
    }
    return true;
}

std::string SearchWorker::pathOf(const WalkDirectory& directory, const WalkEntry& entry) const
{
    std::string path = shared_.rootPath;
    appendPathBelowRoot(path, directory);
    return path.append(entry.name());
}

} // namespace qen
