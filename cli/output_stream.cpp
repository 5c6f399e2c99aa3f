/*
 * Gathers output and writes it to a descriptor, at once at first for a pipe or socket, then in
 * growing blocks, and in blocks of 64 KiB for anything else. The first error sticks: later bytes
 * are dropped, and callers learn of it from flush or readerQuit.
 */
#include "cli/output_stream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace qen {

bool writesToAReader(int fd)
{
    struct stat info {};
    return ::fstat(fd, &info) == 0 && (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode));
}

namespace {

constexpr std::size_t bufferSize = 64 * 1024;
// The second block into a pipe; each after it is twice the one before.
constexpr std::size_t firstPipeBlock = 256;

} // namespace

OutputStream::OutputStream(int fd) : fd_(fd), toReader_(writesToAReader(fd)), block_(toReader_ ? 0 : bufferSize) {}

void OutputStream::send(std::string_view bytes)
{
    while (!bytes.empty() && error_ == 0) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written > 0 && firstSent_)
            std::exchange(firstSent_, nullptr)();
        if (written >= 0)
            bytes.remove_prefix(static_cast<std::size_t>(written));
        else if (errno != EINTR)
            error_ = errno;
    }
}

void OutputStream::write(std::string_view bytes)
{
    if (error_ != 0)
        return;
    if (block_ < bufferSize) {
        buffer_.append(bytes);
        if (buffer_.size() >= block_)
            flush();
        return;
    }
    if (buffer_.size() + bytes.size() <= bufferSize) {
        buffer_.append(bytes);
        return;
    }
    // What is held goes out first, to keep the order.
    flush();
    if (bytes.size() >= bufferSize)
        send(bytes);
    else
        buffer_.append(bytes);
}

bool OutputStream::flush()
{
    // Starting from 0, the block becomes 256, 512 and so on, reaching 64 KiB at the ninth flush
    // that has bytes.
    if (!buffer_.empty() && block_ < bufferSize)
        block_ = std::clamp(2 * block_, firstPipeBlock, bufferSize);
    send(buffer_);
    buffer_.clear();
    return error_ == 0;
}

bool OutputStream::readerQuit() const
{
    // EPIPE is seen only while SIGPIPE is ignored, as main arranges.
    return error_ == EPIPE;
}

} // namespace qen
