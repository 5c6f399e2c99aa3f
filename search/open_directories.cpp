#include "search/open_directories.h"

#include "system/file_finder.h"
#include "search/walk_tree.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <limits>
#include <string>

namespace qen {

namespace {

// What pins holds while a directory is being closed: whoever pins it then
// sees a negative count, takes its pin back and waits for lock_.
constexpr int closing = std::numeric_limits<int>::min() / 2;

int openByName(int parentFd, const WalkDirectory& directory)
{
    const std::string& name = directory.entry->name; // with its '/'
    return openDirectoryAt(parentFd, name.substr(0, name.size() - 1), Follow::No);
}

bool isPowerOfTwo(std::size_t n)
{
    return n != 0 && (n & (n - 1)) == 0;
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
    int fd = -1;
    if (pinIfOpen(directory, fd))
        return fd;
    // Only the thread that lists a directory opens it first, and nothing
    // else reaches it before it is listed.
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
    const int parentFd = pin(parent);
    int fd = parentFd < 0 ? -1 : openByName(parentFd, directory);
    int error = errno;
    if (fd < 0 && (error == EMFILE || error == ENFILE)) {
        closeUnpinned();
        fd = openByName(parentFd, directory);
        error = errno;
    }
    if (parentFd >= 0)
        unpin(parent);
    useDone(parent);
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
// one after the other; those at a distance of 1, 2, 4, 8 ... levels above
// directory are kept, so that a walk that comes back up a deep tree, level
// by level, opens each level a few times only, not once for each level
// below it.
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
    // Nothing is closed while lock_ is held but by makeRoom(), which passes
    // over what is pinned.
    WalkDirectory* above = ancestor;
    above->pins.fetch_add(1, std::memory_order_relaxed);
    int aboveFd = above->fd.load(std::memory_order_relaxed);
    bool aboveKept = true;
    int error = 0;
    for (std::size_t distance = chain.size(); distance-- > 0;) {
        WalkDirectory& level = *chain[distance];
        const int levelFd = openByName(aboveFd, level);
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
        aboveKept = distance == 0 || isPowerOfTwo(distance);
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
    int unpinned = 0;
    if (directory.parent == nullptr ||
        !directory.pins.compare_exchange_strong(unpinned, closing, std::memory_order_acq_rel))
        return false;
    const int fd = directory.fd.exchange(-1, std::memory_order_acq_rel);
    assert(fd >= 0 && open_[directory.openSlot] == &directory);
    ::close(fd);
    WalkDirectory* last = open_.back();
    open_[directory.openSlot] = last;
    last->openSlot = directory.openSlot;
    open_.pop_back();
    directory.pins.fetch_sub(closing, std::memory_order_release);
    return true;
}

void OpenDirectories::useDone(WalkDirectory& directory)
{
    if (directory.usesLeft.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    std::lock_guard lock(lock_);
    if (directory.fd.load(std::memory_order_relaxed) >= 0)
        closeIfUnpinned(directory);
}

void OpenDirectories::closeUnpinned()
{
    std::lock_guard lock(lock_);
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
