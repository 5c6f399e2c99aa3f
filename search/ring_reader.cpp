#include "search/ring_reader.h"

#include <liburing.h>

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace qen {

namespace {

// The kernel's number for installing a file of the ring's table into the
// process's table (Linux 6.8), which liburing 2.3 does not name.
constexpr unsigned char fixedFdInstall = 54;

constexpr std::size_t firstRead = ListingRing::firstRead;
constexpr std::size_t secondRead = ListingRing::secondRead;
constexpr std::size_t slotBytes = firstRead + secondRead;

// What a completion is of: the low bits carry the slot.
constexpr std::uint64_t openTag = 1ull << 32;
constexpr std::uint64_t firstTag = 2ull << 32;
constexpr std::uint64_t secondTag = 3ull << 32;
constexpr std::uint64_t closeTag = 4ull << 32;
constexpr std::uint64_t installTag = 5ull << 32;
constexpr std::uint64_t timeoutTag = 6ull << 32;
constexpr std::uint64_t tagMask = 0xFull << 32;

// The listing is opened as FileReader::openFoundAt opens it: a FIFO that
// slipped in cannot hang the open. The direct slot takes no O_CLOEXEC.
constexpr int openFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY;

bool supports(const io_uring_probe& probe, unsigned char op)
{
    return op <= probe.last_op && (probe.ops[op].flags & IO_URING_OP_SUPPORTED) != 0;
}

// A ring of entries to submit and completions, each as few as will do: the
// ring goes round all of them, and the fewer it has the more of them stay
// in the processor's cache.
int setUp(io_uring& ring, unsigned entries, unsigned completions)
{
    io_uring_params params{};
    params.flags = IORING_SETUP_COOP_TASKRUN | IORING_SETUP_CQSIZE;
    params.cq_entries = completions;
    if (io_uring_queue_init_params(entries, &ring, &params) == 0)
        return 0;
    params = {};
    params.flags = IORING_SETUP_CQSIZE;
    params.cq_entries = completions;
    return io_uring_queue_init_params(entries, &ring, &params);
}

// A read that the ring did not finish without waiting: the bytes are not in
// memory, or the file reads only blocking (or is a FIFO).
bool wouldWait(int result)
{
    return result == -EAGAIN || result == -EOPNOTSUPP;
}

// A read that was cancelled: with its chain, or given up after a while.
bool givenUp(int result)
{
    return result == -ECANCELED || result == -EINTR;
}

} // namespace

struct ListingRing::Ring {
    io_uring ring{};
};

bool ioUringOffered()
{
    io_uring ring{};
    if (setUp(ring, 4, 8) != 0)
        return false;
    bool offered = false;
    if (io_uring_probe* probe = io_uring_get_probe_ring(&ring)) {
        offered = supports(*probe, IORING_OP_OPENAT) && supports(*probe, IORING_OP_READ) &&
                  supports(*probe, IORING_OP_CLOSE) && supports(*probe, fixedFdInstall) &&
                  io_uring_register_files_sparse(&ring, 1) == 0;
        io_uring_free_probe(probe);
    }
    io_uring_queue_exit(&ring);
    return offered;
}

long PrefetchedListing::read(char* buffer, std::size_t size)
{
    if (aheadCount_ > 0) {
        const std::size_t count = std::min(size, aheadCount_);
        std::memcpy(buffer, ahead_, count);
        ahead_ += count;
        aheadCount_ -= count;
        return static_cast<long>(count);
    }
    if (error_ != 0)
        return -1;
    return rest_.isOpen() ? rest_.read(buffer, size) : 0;
}

int PrefetchedListing::confirmRegular()
{
    // A file that ended within what was read ahead brought no more than it
    // had room for there: nothing can be read on and on.
    return rest_.isOpen() ? rest_.confirmRegular() : 0;
}

ListingRing::ListingRing() = default;

ListingRing::~ListingRing()
{
    if (!ring_)
        return;
    // The kernel may still write into the buffers of a chain in flight.
    while (free_.size() + complete_.size() < slotCount)
        collect();
    io_uring_queue_exit(&ring_->ring);
}

bool ListingRing::start()
{
    auto ring = std::make_unique<Ring>();
    // Four entries a listing from memory: close, open and two reads; what
    // is queued past them is submitted as it comes. A listing read again
    // from the device posts up to four completions: two reads and their
    // time limits.
    if (setUp(ring->ring, 4 * slotsInMemory, 4 * slotCount) != 0)
        return false;
    if (io_uring_register_files_sparse(&ring->ring, slotCount) != 0) {
        io_uring_queue_exit(&ring->ring);
        return false;
    }
    ring_ = std::move(ring);
    // Not filled in advance: a page of it is taken only once a read
    // writes into it.
    buffers_ = std::make_unique_for_overwrite<char[]>(slotCount * slotBytes);
    slots_.assign(slotCount, Slot{});
    free_.clear();
    complete_.clear();
    complete_.reserve(slotCount);
    free_.reserve(slotCount);
    for (unsigned slot = slotCount; slot-- > 0;)
        free_.push_back(slot);
    return true;
}

char* ListingRing::bufferOf(unsigned slot)
{
    return buffers_.get() + slot * slotBytes;
}

unsigned ListingRing::submit(int directoryFd, const char* name)
{
    const unsigned slot = free_.back();
    free_.pop_back();
    Slot& state = slots_[slot];
    io_uring& ring = ring_->ring;
    // A chain is submitted whole, or its links would not hold.
    makeRoom(4);
    if (state.used) {
        io_uring_sqe* close = io_uring_get_sqe(&ring);
        io_uring_prep_close_direct(close, slot);
        close->flags |= IOSQE_IO_HARDLINK | IOSQE_CQE_SKIP_SUCCESS;
        io_uring_sqe_set_data64(close, closeTag | slot);
    }
    state = Slot{true};
    io_uring_sqe* open = io_uring_get_sqe(&ring);
    io_uring_prep_openat_direct(open, directoryFd, name, openFlags, 0, slot);
    open->flags |= IOSQE_IO_LINK | IOSQE_CQE_SKIP_SUCCESS;
    io_uring_sqe_set_data64(open, openTag | slot);
    // The reads take the file's own position, so that the second goes on
    // where the first ended; neither waits for the device.
    submitReads(slot, ReadKind::InMemory);
    return slot;
}

void ListingRing::makeRoom(unsigned entries)
{
    io_uring& ring = ring_->ring;
    if (io_uring_sq_space_left(&ring) < entries)
        io_uring_submit(&ring);
}

io_uring_sqe* ListingRing::entry()
{
    return io_uring_get_sqe(&ring_->ring);
}

void ListingRing::submitReads(unsigned slot, ReadKind kind)
{
    if (kind == ReadKind::InMemory) {
        io_uring_sqe* first = entry();
        io_uring_prep_read(first, static_cast<int>(slot), bufferOf(slot), firstRead, -1);
        first->flags |= IOSQE_FIXED_FILE | IOSQE_IO_HARDLINK;
        first->rw_flags = RWF_NOWAIT;
        io_uring_sqe_set_data64(first, firstTag | slot);
        io_uring_sqe* second = entry();
        io_uring_prep_read(second, static_cast<int>(slot), bufferOf(slot) + firstRead, secondRead, -1);
        second->flags |= IOSQE_FIXED_FILE;
        second->rw_flags = RWF_NOWAIT;
        io_uring_sqe_set_data64(second, secondTag | slot);
        return;
    }
    // Both reads at once, at their offsets. A FIFO that took the listing's
    // place would wait for its writer: each read is given up after a while,
    // and the listing is then read as without the ring.
    static __kernel_timespec patience{0, 500'000'000};
    makeRoom(4);
    const struct {
        std::uint64_t tag;
        std::size_t offset;
        std::size_t size;
    } reads[] = {{firstTag, 0, firstRead}, {secondTag, firstRead, secondRead}};
    for (const auto& read : reads) {
        io_uring_sqe* sqe = entry();
        io_uring_prep_read(sqe, static_cast<int>(slot), bufferOf(slot) + read.offset, static_cast<unsigned>(read.size),
                           read.offset);
        sqe->flags |= IOSQE_FIXED_FILE | IOSQE_IO_LINK;
        io_uring_sqe_set_data64(sqe, read.tag | slot);
        io_uring_sqe* timeout = entry();
        io_uring_prep_link_timeout(timeout, &patience, 0);
        io_uring_sqe_set_data64(timeout, timeoutTag | slot);
    }
}

void ListingRing::collect()
{
    io_uring& ring = ring_->ring;
    io_uring_submit_and_wait(&ring, 1);
    io_uring_cqe* cqe = nullptr;
    unsigned head = 0;
    unsigned seen = 0;
    io_uring_for_each_cqe(&ring, head, cqe)
    {
        ++seen;
        const std::uint64_t tag = cqe->user_data & tagMask;
        const auto slot = static_cast<unsigned>(cqe->user_data & ~tagMask);
        if (tag == installTag) {
            installed_ = cqe->res;
            continue;
        }
        if (tag == closeTag || tag == timeoutTag || slot >= slotCount)
            continue; // a slot that was empty, a file already closed, a read in time or given up
        Slot& state = slots_[slot];
        if (tag == openTag) {
            // A failed open that posts nothing on success posts nothing for
            // the reads it cancels either: its chain is over.
            state.openError = -cqe->res;
            state.firstResult = state.secondResult = -ECANCELED;
            state.results = 2;
            complete_.push_back(slot);
        } else if (tag == firstTag || tag == secondTag) {
            (tag == firstTag ? state.firstResult : state.secondResult) = cqe->res;
            if (++state.results < 2)
                continue;
            if (wouldWait(state.firstResult) && !state.fromDevice) {
                // Its pages are not in memory: it waits for them in the
                // ring, beside the other listings in flight, so that a cold
                // tree has as many reads at the device as listings in flight.
                state.fromDevice = true;
                state.results = 0;
                submitReads(slot, ReadKind::FromDevice);
            } else {
                complete_.push_back(slot);
            }
        }
    }
    io_uring_cq_advance(&ring, seen);
}

ListingRing::Done ListingRing::next(PrefetchedListing& listing)
{
    listing.rest_.close();
    listing.ahead_ = nullptr;
    listing.aheadCount_ = 0;
    listing.error_ = 0;
    // The chains submitted since the kernel was last entered go in with
    // the wait, all at once, when every listing that came back is scanned.
    while (complete_.empty())
        collect();
    const unsigned slot = complete_.back();
    complete_.pop_back();
    Done done = finish(slot, listing);
    free_.push_back(slot);
    return done;
}

ListingRing::Done ListingRing::finish(unsigned slot, PrefetchedListing& listing)
{
    const Slot& state = slots_[slot];
    Done done{slot, Outcome::ReadAhead, 0, state.fromDevice};
    const int first = state.firstResult;
    const int second = state.secondResult;
    if (givenUp(first)) {
        // The open failed (its completion came first), the chain was cut,
        // or the read from the device was given up.
        done.outcome = state.openError > 0 ? Outcome::OpenFailed : Outcome::ReadAsBefore;
        done.error = state.openError;
        return done;
    }
    if (first < 0 && !wouldWait(first)) {
        listing.error_ = -first;
        return done;
    }
    // The bytes of both reads, in the file's order, from the buffer's start.
    char* bytes = bufferOf(slot);
    std::size_t count = first > 0 ? static_cast<std::size_t>(first) : 0;
    // The second read went on where the first ended, but from the device
    // only after a whole first one; after a short one it tells the end only
    // by reading nothing, and its bytes, past a gap, are not taken.
    const bool secondFollows = !state.fromDevice || count == firstRead;
    bool goesOn = second != 0 || wouldWait(first);
    if (secondFollows && second > 0) {
        std::memmove(bytes + count, bytes + firstRead, static_cast<std::size_t>(second));
        count += static_cast<std::size_t>(second);
    } else if (secondFollows && second < 0 && !wouldWait(second) && !givenUp(second)) {
        listing.error_ = -second;
        goesOn = false;
    }
    listing.ahead_ = bytes;
    listing.aheadCount_ = count;
    if (goesOn) {
        const int fd = install(slot);
        if (fd < 0)
            return Done{slot, Outcome::ReadAsBefore, 0, state.fromDevice};
        listing.rest_.adoptFound(fd);
        // Reads at offsets leave the file's position at its start.
        if (state.fromDevice && ::lseek(fd, static_cast<off_t>(count), SEEK_SET) != static_cast<off_t>(count)) {
            listing.rest_.close();
            return Done{slot, Outcome::ReadAsBefore, 0, state.fromDevice};
        }
    }
    return done;
}

int ListingRing::install(unsigned slot)
{
    makeRoom(1);
    io_uring_sqe* sqe = entry();
    io_uring_prep_rw(fixedFdInstall, sqe, static_cast<int>(slot), nullptr, 0, 0);
    sqe->flags |= IOSQE_FIXED_FILE;
    io_uring_sqe_set_data64(sqe, installTag | slot);
    installed_ = -2;
    while (installed_ == -2)
        collect();
    return installed_ >= 0 ? installed_ : -1;
}

} // namespace qen
