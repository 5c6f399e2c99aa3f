#pragma once
// Standard output as qen-suche writes it: through one buffer, straight to
// the file descriptor, so that every failed write is seen with its errno.
// Into a pipe the first bytes go out at once and the blocks grow from there:
// a reader that wants only the first hit (| head -1) has it as soon as it is
// found, and its leaving is seen at the next write, a few hits later.

#include <atomic>
#include <string>
#include <string_view>

namespace qen {

// Whether fd is a pipe or a socket, whose reader may leave.
bool writesToAReader(int fd);

// Holds true: everything written so far has gone out or waits in buffer_,
// unless error_ is set; after the first failure, or once the reader has
// left, nothing more is written.
class OutputStream {
public:
    explicit OutputStream(int fd);
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    void write(std::string_view bytes);
    // Sends what waits; false when a write has failed.
    bool flush();

    int fd() const { return fd_; }
    // Whether it writes into a pipe or a socket.
    bool toReader() const { return toReader_; }

    // 0 while every write went out, else the errno of the one that failed.
    int error() const { return error_; }
    // The reader has closed its end of the pipe: it has read all it wants.
    bool readerQuit() const;
    // Told from any thread (a ReaderWatch): the reader has closed its end.
    // What is written from then on fails as a write into the pipe would.
    void readerLeft() { readerLeft_.store(true, std::memory_order_relaxed); }

private:
    void send(std::string_view bytes);
    // Whether the reader is known to have left; error_ then says so.
    bool seenReaderLeave();

    int fd_;
    bool toReader_;
    std::string buffer_;
    std::size_t block_; // bytes gathered before they go out
    int error_ = 0;
    std::atomic<bool> readerLeft_{false};
};

} // namespace qen
