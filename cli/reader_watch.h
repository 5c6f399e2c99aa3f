#pragma once
// The reader at the other end of a pipe, watched: a thread waits in the
// kernel for it to close its end and then calls the action given. So a
// reader that wants only the first hits (| head -1) is seen to leave when it
// leaves, not at the next write, which may be long in coming while the
// search looks for the hits after them.

#include <atomic>
#include <functional>
#include <mutex>

namespace qen {

// Holds true: the action is called at most once, on the watching thread,
// and never once the watch is destroyed. The thread holds no descriptor
// (a search under a tight limit needs them all) and is never joined: it
// waits until the reader leaves or the process ends, and touches nothing
// but what it shares with the watch.
class ReaderWatch {
public:
    // fd: the writing end of a pipe or socket, open as long as the process.
    ReaderWatch(int fd, std::function<void()> readerLeft);
    ~ReaderWatch();
    ReaderWatch(const ReaderWatch&) = delete;
    ReaderWatch& operator=(const ReaderWatch&) = delete;

private:
    // Freed by the last of the watch and its thread to let go of it.
    struct Shared {
        int fd;
        std::mutex lock;
        std::function<void()> readerLeft; // empty once the watch is gone
        std::atomic<int> holders{2};
    };
    static void* watch(void* shared);
    static void letGo(Shared* shared);

    Shared* shared_;
};

} // namespace qen
