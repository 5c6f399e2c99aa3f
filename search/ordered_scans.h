#pragma once
// The scans of one search, on one thread or several, with every outcome
// handed to the caller's sinks in the order the listings were handed in: the
// order of a search on one thread, whatever the number of threads.

#include "search/directory_walk.h"
#include "search/listing_lines.h"
#include "search/listing_scan.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace qen {

struct SearchSinks;

class OrderedScans {
public:
    // threads counts the caller's own: with 1 every listing is scanned and
    // delivered at once on the calling thread; with more, threads - 1 others
    // scan while the caller walks, and the caller scans too when it waits.
    // The term must outlive the scans.
    OrderedScans(const SearchTerm& term, const LineChoice& choice, unsigned threads, const SearchSinks& sinks);
    ~OrderedScans();
    OrderedScans(const OrderedScans&) = delete;
    OrderedScans& operator=(const OrderedScans&) = delete;

    // The listing name in directory; a hit is delivered as the directory's
    // path followed by name.
    void addListing(const std::shared_ptr<const WalkDirectory>& directory, const std::string& name);
    // A directory that could not be read, delivered in its place in the
    // order.
    void addUnreadableDirectory(const std::string& shown, int error);
    // Waits for every scan and delivers what is left; the threads end.
    void finish();

private:
    // What one thread scans with: the scanner, when the term's bytes are
    // all it takes and no lines are wanted; else the line matcher.
    class Scanner {
    public:
        Scanner(const SearchTerm& term, const LineChoice& choice, bool wantLines);
        ScanResult scanAt(int directoryFd, const std::string& name, MatchedLines& lines);
        int error() const;

    private:
        std::unique_ptr<ListingScanner> scanner_;
        std::unique_ptr<LineMatcher> lines_;
    };

    enum class State : std::uint32_t { Free, Queued, Scanning, Done };

    // One listing (or unreadable directory) on its way, slot number n of the
    // ring holding the listings n, n + ring size, ... Holds true: the caller
    // fills a Free slot and makes it Queued; the thread that claims it makes
    // it Scanning and alone touches it until it makes it Done; the caller
    // then delivers it to the sinks and makes it Free. Only the caller
    // copies or drops directory, so its count is never contended.
    struct Slot {
        std::atomic<State> state{State::Free};
        std::shared_ptr<const WalkDirectory> directory; // empty for a directory failure
        std::string name;                              // or the failure's shown path
        ScanResult result = ScanResult::NoHit;
        int error = 0;
        MatchedLines lines; // of a hit, when they are wanted
    };

    Slot& slotOf(std::uint64_t sequence) { return ring_[sequence % ring_.size()]; }
    // Waits until the slot after the last added one is free.
    void makeRoom();
    // Scans the next queued listing on the calling thread or, when all are
    // claimed, waits for the head to be done; delivers what is done.
    void scanOrWaitForHead();
    void publish();
    // Claims the next queued slot and scans it with scanner; false when
    // every added slot is claimed already.
    bool scanNext(Scanner& scanner);
    // Delivers every finished slot at the head, in order.
    void deliverFinished();
    void deliver(const Slot& slot);
    void work(Scanner& scanner);

    const SearchSinks& sinks_;
    Scanner ownScanner_;
    std::vector<std::unique_ptr<Scanner>> scanners_;
    std::vector<Slot> ring_;
    std::uint64_t added_ = 0;     // the caller's count
    std::uint64_t delivered_ = 0; // the caller's count
    std::atomic<std::uint64_t> published_{0}; // slots below it are filled
    std::atomic<std::uint64_t> claimed_{0};   // slots below it are taken
    // Changes whenever there is news for idle threads: a slot published or
    // the search closing. They wait on it.
    std::atomic<std::uint32_t> news_{0};
    std::atomic<bool> closing_{false};
    std::string outputPath_;
    std::vector<std::thread> threads_;
};

} // namespace qen
