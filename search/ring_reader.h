#pragma once
// Listings opened and read through the kernel's io_uring, many of a thread
// at once. Each is opened into a slot of the ring's own table of files, so
// that no descriptor of the process's table is taken (whose lock is what
// many threads that open and close at once wait for), and read in one
// linked chain: open, a first read, and a second one that tells whether the
// file has ended. The slot is closed by the chain of its next listing. A
// listing whose first bytes are not in memory is read again in the ring,
// waiting for the device there, beside the others in flight. A listing that
// goes on past what was read ahead is read on from an ordinary descriptor,
// as every listing is read without the ring.

#include "search/listing_source.h"
#include "system/file_reader.h"

#include <cstddef>
#include <memory>
#include <vector>

struct io_uring_sqe;

namespace qen {

// Whether the kernel lets this process read listings as ListingRing does: a
// container's seccomp or kernel.io_uring_disabled may refuse io_uring, and
// an older kernel lacks some of what the ring does.
bool ioUringOffered();

// The bytes of one listing that the ring read ahead, then the rest of the
// file from an ordinary descriptor when it goes on.
class PrefetchedListing final : public ListingSource {
public:
    long read(char* buffer, std::size_t size) override;
    long long sizeAtOpen() const override { return rest_.isOpen() ? rest_.sizeAtOpen() : -1; }
    int confirmRegular() override;
    int lastError() const override { return rest_.isOpen() ? rest_.lastError() : error_; }
    // Closes the descriptor of a file that went on.
    void close() { rest_.close(); }
    // Whether the file goes on past what was read ahead.
    bool goesOn() const { return rest_.isOpen(); }

private:
    friend class ListingRing;

    const char* ahead_ = nullptr; // bytes read ahead, not handed over yet
    std::size_t aheadCount_ = 0;
    int error_ = 0; // errno of a read ahead that failed after them
    FileReader rest_;
};

// One thread's ring. Holds true: a slot is in flight from submit() until
// next() hands it back; the ring is let go of only when none is.
class ListingRing {
public:
    // Listings in flight at once, at most. Those read from memory come back
    // at once, and a few in flight are enough for them; those that wait for
    // the device give it depth, the more the better. A slot's buffer is
    // taken from memory only once a read writes into it.
    static constexpr unsigned slotCount = 48;
    static constexpr unsigned slotsInMemory = 16;
    // Most listings are a few KB: the first read takes this much, the
    // second one a little more, so that a file that ends within the first
    // tells so.
    static constexpr std::size_t firstRead = 4 * 1024;
    static constexpr std::size_t secondRead = 256;

    ListingRing();
    ~ListingRing();
    ListingRing(const ListingRing&) = delete;
    ListingRing& operator=(const ListingRing&) = delete;

    // False when the kernel refuses the ring: the thread reads as before.
    bool start();

    bool hasRoom() const { return !free_.empty(); }
    bool idle() const { return free_.size() == slotCount; }
    unsigned inFlight() const { return slotCount - static_cast<unsigned>(free_.size()); }

    // Starts reading name (which must stay as it is until next() hands the
    // listing back) in the directory open as directoryFd (which must stay
    // open until then); returns the slot that comes back with it.
    unsigned submit(int directoryFd, const char* name);

    enum class Outcome {
        ReadAhead,    // the listing is to be scanned from listing
        OpenFailed,   // error() tells why
        ReadAsBefore, // the ring could not read it: open and read it as without the ring
    };
    struct Done {
        unsigned slot;
        Outcome outcome;
        int error;
        bool fromDevice; // its pages were not in memory
    };
    // Waits for a listing in flight and hands it back; listing holds what
    // was read ahead of it until the next call. Only when !idle().
    Done next(PrefetchedListing& listing);

private:
    struct Ring;
    struct Slot {
        bool used = false; // its file is to be closed before the slot is used again
        int openError = 0;
        int firstResult = 0;
        int secondResult = 0;
        int results = 0;         // of the two reads, seen
        bool fromDevice = false; // read again, waiting for the device
    };
    enum class ReadKind {
        InMemory,   // from the file's position, without waiting for the device
        FromDevice, // at offsets, waiting in the ring
    };

    // Submits what is queued unless entries more fit in the queue.
    void makeRoom(unsigned entries);
    // A free entry of the submission queue, after makeRoom.
    io_uring_sqe* entry();
    void submitReads(unsigned slot, ReadKind kind);

    char* bufferOf(unsigned slot);
    // Submits what is queued, waits for a completion and takes every one
    // there is into the slots.
    void collect();
    Done finish(unsigned slot, PrefetchedListing& listing);
    // A descriptor of the process for the file in slot; -1 when none.
    int install(unsigned slot);

    std::unique_ptr<Ring> ring_;
    std::unique_ptr<char[]> buffers_;
    std::vector<Slot> slots_;
    std::vector<unsigned> free_;
    std::vector<unsigned> complete_; // slots whose reads have both come back
    int installed_ = -2;             // the result of the last install; -2 while none came
};

} // namespace qen
