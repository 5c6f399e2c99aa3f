#include "search/open_directories.h"

#include "search/walk_tree.h"
#include "system/file_finder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <limits>
#include <string>

namespace qen {

namespace {

// What pins holds while a directory is being closed: whoever pins it then
// sees a negative count, takes its pin back and waits for lock_.
constexpr int closing = std::numeric_limits<int>::min() / 2;

int openByName(int parentFd, const WalkDirectory& directory)
{
    const std::string_view name = directory.entry->name(); // with its '/'
    return openDirectoryAt(parentFd, std::string(name.substr(0, name.size() - 1)), Follow::No);
}

// Bytes of a path that one open passes at most: well within what the
// kernel takes.
constexpr std::size_t longestPath = 2048;

bool outOfDescriptors(int error)
{
    return error == EMFILE || error == ENFILE;
}

// Levels below an open one that a walk coming back up can afford to
// revisit with keep levels kept open and sweeps passes over each level: the
// binomial coefficient (keep + sweeps) over keep, at most a bound that no
// tree reaches.
std::size_t levelsWithin(std::size_t keep, std::size_t sweeps)
{
    constexpr std::size_t beyondAnyTree = std::size_t{1} << 40;
    std::size_t levels = 1;
    for (std::size_t i = 1; i <= sweeps && levels < beyondAnyTree; ++i)
        levels = levels * (keep + i) / i;
    return std::min(levels, beyondAnyTree);
}

// Which levels of a chain of length levels (1 the one below the open
// ancestor, levels the one wanted) are kept open, when keep of them can be:
// as in checkpointing for a reversal of a chain, each is placed so that the
// levels below it can be revisited with one fewer kept, and those above it
// with one fewer sweep, so that the walk back up passes each level only a
// few times.
std::vector<bool> levelsToKeep(std::size_t levels, std::size_t keep)
{
    std::vector<bool> kept(levels + 1, false);
    kept[levels] = true;
    std::size_t base = 0;
    for (; keep > 0 && levels - base > 1; --keep) {
        const std::size_t left = levels - base;
        std::size_t sweeps = 1;
        while (levelsWithin(keep, sweeps) < left)
            ++sweeps;
        const std::size_t below = levelsWithin(keep - 1, sweeps);
        base += left > below + 1 ? left - below : 1;
        kept[base] = true;
    }
    return kept;
}

} // namespace

OpenDirectories::~OpenDirectories()
{
    closeAll();
}

void OpenDirectories::closeAll()
{
    std::lock_guard lock(lock_);
    for (WalkDirectory* directory : open_)
        ::close(directory->fd.exchange(-1));
    open_.clear();
    if (start_ != nullptr && start_->fd.load() >= 0)
        ::close(start_->fd.exchange(-1));
    start_ = nullptr;
}

void OpenDirectories::adoptStart(WalkDirectory& start, int fd)
{
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) == 0) {
        start.device = info.st_dev;
        start.inode = info.st_ino;
    }
    start.identified = true;
    start.pins.store(1); // for good: the start is closed only at the end
    start_ = &start;
    start.fd.store(fd, std::memory_order_release);
}

bool OpenDirectories::pinIfOpen(WalkDirectory& directory, int& fd)
{
    if (directory.pins.fetch_add(1, std::memory_order_acquire) >= 0) {
        fd = directory.fd.load(std::memory_order_acquire);
        if (fd >= 0) {
            directory.recentlyUsed.store(true, std::memory_order_relaxed);
            return true;
        }
    }
    directory.pins.fetch_sub(1, std::memory_order_release);
    return false;
}

int OpenDirectories::pin(WalkDirectory& directory)
{
    // Only the thread that lists a directory opens it first, and nothing
    // else reaches it before it is listed.
    const bool first = !directory.identified;
    int fd = -1;
    for (unsigned attempt = 0; (fd = openOnce(directory)) < 0 && outOfDescriptors(errno); ++attempt) {
        if (!waitForDescriptor(attempt)) {
            errno = EMFILE;
            break;
        }
    }
    const int error = errno;
    if (first)
        useDone(*directory.parent);
    errno = error;
    return fd;
}

int OpenDirectories::openOnce(WalkDirectory& directory)
{
    int fd = -1;
    if (pinIfOpen(directory, fd))
        return fd;
    return directory.identified ? reopen(directory) : openFirst(directory);
}

void OpenDirectories::unpin(WalkDirectory& directory)
{
    directory.pins.fetch_sub(1, std::memory_order_release);
}

int OpenDirectories::openFirst(WalkDirectory& directory)
{
    assert(directory.parent != nullptr);
    WalkDirectory& parent = *directory.parent;
    const int parentFd = openOnce(parent);
    if (parentFd < 0)
        return -1;
    int fd = openByName(parentFd, directory);
    if (fd < 0 && outOfDescriptors(errno)) {
        closeUnpinned(); // not the parent, which is pinned
        fd = openByName(parentFd, directory);
    }
    int error = errno;
    unpin(parent);
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) != 0) {
        error = errno;
        ::close(fd);
        fd = -1;
    }
    if (fd < 0) {
        errno = error;
        return -1;
    }
    directory.device = info.st_dev;
    directory.inode = info.st_ino;
    directory.identified = true;
    std::lock_guard lock(lock_);
    directory.pins.fetch_add(1, std::memory_order_relaxed);
    keep(directory, fd);
    return fd;
}

// The levels between the nearest open ancestor and directory are opened
// from one another, and those that levelsToKeep chooses for the room left
// are kept. The levels between two of them are passed in one open, by the
// path of their names (as long as a path may be): only the one it ends in
// is opened and checked, and a level it passes that was replaced meanwhile
// leads elsewhere, which the check finds.
int OpenDirectories::reopen(WalkDirectory& directory)
{
    std::lock_guard lock(lock_);
    int fd = -1;
    if (pinIfOpen(directory, fd))
        return fd;
    std::vector<WalkDirectory*> chain; // from directory up
    WalkDirectory* ancestor = &directory;
    for (; ancestor->fd.load(std::memory_order_relaxed) < 0; ancestor = ancestor->parent)
        chain.push_back(ancestor);
    // The room for levels besides directory's own.
    std::size_t room = capacity_ > open_.size() + 1 ? capacity_ - open_.size() - 1 : 0;
    if (threads_ > 1)
        room = std::max(room, shareOfThread_);
    const std::vector<bool> keptBelow = levelsToKeep(chain.size(), room);
    const auto kept = [&](std::size_t distance) { return keptBelow[chain.size() - distance]; };
    // Nothing is closed while lock_ is held but by makeRoom(), which passes
    // over what is pinned.
    WalkDirectory* above = ancestor;
    above->pins.fetch_add(1, std::memory_order_relaxed);
    int aboveFd = above->fd.load(std::memory_order_relaxed);
    bool aboveKept = true;
    int error = 0;
    std::string path;
    for (std::size_t distance = chain.size(); distance > 0;) {
        path.clear();
        do {
            path += chain[--distance]->entry->name(); // with its '/'
        } while (!kept(distance) && path.size() + chain[distance - 1]->entry->name().size() < longestPath);
        path.pop_back();
        WalkDirectory& level = *chain[distance];
        int levelFd = openDirectoryAt(aboveFd, path, Follow::No);
        // At the edge of the limit the levels kept give way to the chain,
        // which keeps what it reached.
        if (levelFd < 0 && outOfDescriptors(errno)) {
            closeUnpinnedHeld();
            levelFd = openDirectoryAt(aboveFd, path, Follow::No);
        }
        error = errno;
        struct stat info {};
        const bool same = levelFd >= 0 && ::fstat(levelFd, &info) == 0 && info.st_dev == level.device &&
                          info.st_ino == level.inode;
        if (aboveKept)
            above->pins.fetch_sub(1, std::memory_order_relaxed);
        else
            ::close(aboveFd);
        if (!same) {
            if (levelFd >= 0) {
                ::close(levelFd);
                error = ENOENT; // another directory has taken its name
            }
            errno = error;
            return -1;
        }
        aboveKept = kept(distance);
        if (aboveKept) {
            level.pins.fetch_add(1, std::memory_order_relaxed);
            keep(level, levelFd);
        }
        above = &level;
        aboveFd = levelFd;
    }
    return aboveFd; // directory's, pinned for the caller
}

void OpenDirectories::keep(WalkDirectory& directory, int fd)
{
    assert(fd >= 0 && directory.fd.load(std::memory_order_relaxed) < 0 && directory.identified);
    makeRoom();
    directory.openSlot = open_.size();
    open_.push_back(&directory);
    directory.recentlyUsed.store(true, std::memory_order_relaxed);
    directory.fd.store(fd, std::memory_order_release);
}

// Closes directories until there is room for one more, passing over the
// pinned ones and, once, each that was used since the last pass.
void OpenDirectories::makeRoom()
{
    for (std::size_t looked = 0; open_.size() >= capacity_ && looked < 2 * open_.size() + 2; ++looked) {
        if (hand_ >= open_.size())
            hand_ = 0;
        WalkDirectory& candidate = *open_[hand_];
        if (candidate.recentlyUsed.exchange(false, std::memory_order_relaxed) || !closeIfUnpinned(candidate))
            ++hand_;
    }
}

bool OpenDirectories::closeIfUnpinned(WalkDirectory& directory)
{
    const int fd = takeIfUnpinned(directory);
    if (fd < 0)
        return false;
    ::close(fd);
    descriptorClosed();
    return true;
}

int OpenDirectories::takeIfUnpinned(WalkDirectory& directory)
{
    int unpinned = 0;
    if (directory.parent == nullptr ||
        !directory.pins.compare_exchange_strong(unpinned, closing, std::memory_order_acq_rel))
        return -1;
    const int fd = directory.fd.exchange(-1, std::memory_order_acq_rel);
    assert(fd >= 0 && open_[directory.openSlot] == &directory);
    WalkDirectory* last = open_.back();
    open_[directory.openSlot] = last;
    last->openSlot = directory.openSlot;
    open_.pop_back();
    directory.pins.fetch_sub(closing, std::memory_order_release);
    return fd;
}

void OpenDirectories::useDone(WalkDirectory& directory)
{
    if (directory.usesLeft.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    std::lock_guard lock(lock_);
    if (directory.fd.load(std::memory_order_relaxed) >= 0)
        closeIfUnpinned(directory);
}

bool OpenDirectories::waitForDescriptor(unsigned attempt)
{
    // Some two seconds of waiting in all, in steps that grow to 20 ms.
    constexpr unsigned attempts = 120;
    if (attempt >= attempts)
        return false;
    closeUnpinned();
    if (attempt == 0)
        return true;
    std::unique_lock lock(waitLock_);
    waiting_.fetch_add(1, std::memory_order_seq_cst);
    closed_.wait_for(lock, std::chrono::milliseconds(std::min(attempt, 20u)));
    waiting_.fetch_sub(1, std::memory_order_relaxed);
    return true;
}

void OpenDirectories::descriptorClosed()
{
    if (waiting_.load(std::memory_order_seq_cst) == 0)
        return;
    std::lock_guard lock(waitLock_);
    closed_.notify_all();
}

void OpenDirectories::closeUnpinned()
{
    std::lock_guard lock(lock_);
    closeUnpinnedHeld();
}

void OpenDirectories::closeUnpinnedHeld()
{
    for (std::size_t slot = open_.size(); slot-- > 0;)
        closeIfUnpinned(*open_[slot]);
}

void OpenDirectories::forget(WalkDirectory& directory)
{
    std::lock_guard lock(lock_);
    if (directory.fd.load(std::memory_order_relaxed) >= 0)
        closeIfUnpinned(directory);
}

} // namespace qen
