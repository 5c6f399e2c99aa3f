#pragma once
// The directories of a walk that are open, at most a fixed number whatever
// the depth of the tree and the number of threads. A directory is opened by
// name from its open parent; one that was let go and is needed again is
// opened anew from its nearest open ancestor, name by name, and must be the
// same directory as before (device and inode), or it is a failure.

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

namespace qen {

struct WalkDirectory;

// Holds true: open_ holds every directory with a descriptor except the
// start, each at its openSlot, and the start's is never closed. A pin keeps
// a directory's descriptor open; pins is negative only while the directory
// is being closed, under lock_.
class OpenDirectories {
public:
    // capacity: directories held open at most, besides the start and those
    // pinned at the moment; threads: the threads that share them.
    explicit OpenDirectories(std::size_t capacity, unsigned threads = 1)
        : capacity_(capacity), threads_(std::max(threads, 1u)),
          shareOfThread_(std::max<std::size_t>(capacity / threads_, 1))
    {
    }
    ~OpenDirectories();
    OpenDirectories(const OpenDirectories&) = delete;
    OpenDirectories& operator=(const OpenDirectories&) = delete;

    // The start of the walk, open as fd, which it takes over.
    void adoptStart(WalkDirectory& start, int fd);

    // A descriptor of directory, pinned until unpin(); -1 with errno set
    // when it cannot be opened (or not as the directory it was). Its first
    // opening counts as one of the parent's uses (useDone).
    int pin(WalkDirectory& directory);
    void unpin(WalkDirectory& directory);

    // One of the uses counted in usesLeft is over: a directory with none
    // left is closed.
    void useDone(WalkDirectory& directory);

    // Closes a directory that the walk lets go of.
    void forget(WalkDirectory& directory);

    // Closes every directory that is not pinned: room for a descriptor when
    // the process has run out of them.
    void closeUnpinned();

    // Closes every directory, the start too: the walk is over.
    void closeAll();

    // The process has no descriptor free (EMFILE, ENFILE) for the attempt
    // (from 0) to open something: lets go of the directories kept open and
    // not pinned, and from the second attempt on waits a moment for other
    // threads to close what they hold. False once it has waited long
    // enough: the descriptors are held elsewhere, and the open fails.
    bool waitForDescriptor(unsigned attempt);
    // The walk closed a descriptor (a listing's too): for those who wait.
    void descriptorClosed();

private:
    // Pins directory when it holds a descriptor; false when it holds none.
    static bool pinIfOpen(WalkDirectory& directory, int& fd);
    int openOnce(WalkDirectory& directory);
    int openFirst(WalkDirectory& directory);
    int reopen(WalkDirectory& directory);
    // Under lock_.
    void keep(WalkDirectory& directory, int fd);
    bool closeIfUnpinned(WalkDirectory& directory);
    // Its descriptor, taken out of open_ and no longer its; -1 when pinned.
    int takeIfUnpinned(WalkDirectory& directory);

    void closeUnpinnedHeld();
    void makeRoom();

    const std::size_t capacity_;
    const unsigned threads_;
    // Levels one reopening keeps at least when threads share the
    // directories kept: threads that climb the same deep tree in different
    // places each keep some, making room among the others' as they need it,
    // rather than the first taking all and the others reopening from far
    // above at every level. Beyond that, as many as there is room left for.
    const std::size_t shareOfThread_;
    std::mutex lock_;
    WalkDirectory* start_ = nullptr;
    std::vector<WalkDirectory*> open_;
    std::size_t hand_ = 0; // where the next search for one to close begins
    std::mutex waitLock_;
    std::condition_variable closed_;
    std::atomic<unsigned> waiting_{0}; // changed under waitLock_
};

} // namespace qen
