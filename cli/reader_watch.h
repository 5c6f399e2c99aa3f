#pragma once
// The reader at the other end of a pipe, watched: a thread waits in the
// kernel for it to close its end and then calls the action given, once. So a
// reader that wants only the first hits (| head -1) is seen to leave when it
// leaves, not at the next write, which may be long in coming while the
// search looks for the hits after them.

#include <functional>
#include <thread>

namespace qen {

// Holds true: the thread runs from construction until destruction, and
// the action is called at most once, on that thread, before destruction
// ends.
class ReaderWatch {
public:
    // fd: the writing end of a pipe or socket.
    ReaderWatch(int fd, std::function<void()> readerLeft);
    ~ReaderWatch();
    ReaderWatch(const ReaderWatch&) = delete;
    ReaderWatch& operator=(const ReaderWatch&) = delete;

private:
    void watch(int fd);

    std::function<void()> readerLeft_;
    int ended_ = -1; // an eventfd that tells the thread to end
    std::thread thread_;
};

} // namespace qen
