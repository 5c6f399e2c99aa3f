#pragma once
// Standard output as qen-suche writes it: through one buffer, straight to
// the file descriptor, so that every failed write is seen with its errno.
// Into a pipe the first bytes go out at once and the blocks grow from there:
// a reader that wants only the first hit (| head -1) has it as soon as it is
// found, and its leaving is seen at the next write, a few hits later, or
// sooner by a ReaderWatch that the caller starts when the first bytes have
// gone out (whenFirstSent).

#include <functional>
#include <string>
#include <string_view>

namespace qen {

// Whether fd is a pipe or a socket, whose reader may leave.
bool writesToAReader(int fd);

// Holds true: everything written so far has gone out or waits in buffer_,
// unless error_ is set; after the first failure nothing more is written.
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
    // Called once, by the thread that writes, when the first bytes have
    // gone out.
    void whenFirstSent(std::function<void()> firstSent) { firstSent_ = std::move(firstSent); }

    // 0 while every write went out, else the errno of the one that failed.
    int error() const { return error_; }
    // The reader has closed its end of the pipe: it has read all it wants.
    bool readerQuit() const;

private:
    void send(std::string_view bytes);

    int fd_;
    bool toReader_;
    std::string buffer_;
    std::size_t block_; // bytes gathered before they go out
    int error_ = 0;
    std::function<void()> firstSent_;
};

} // namespace qen
