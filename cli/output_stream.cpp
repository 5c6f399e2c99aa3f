/*
 * Gathers small pieces and sends them together once the next would not fit; error_ ends the
 * sending loop and turns later pieces away.
 */
#include "cli/output_stream.h"

#include <cerrno>
#include <unistd.h>

namespace qen {

namespace {

constexpr std::size_t bufferSize = 64 * 1024;

} // namespace

void OutputStream::send(std::string_view bytes)
{
    // A short write leaves the rest for another turn; EINTR tries the same bytes again.
    while (!bytes.empty() && error_ == 0) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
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
    if (buffer_.size() + bytes.size() <= bufferSize) {
        buffer_.append(bytes);
        return;
    }
    // What waits goes first, or a large piece would overtake it.
    flush();
    if (bytes.size() >= bufferSize)
        send(bytes);
    else
        buffer_.append(bytes);
}

bool OutputStream::flush()
{
    send(buffer_);
    buffer_.clear();
    return error_ == 0;
}

bool OutputStream::readerQuit() const
{
    return error_ == EPIPE;
}

} // namespace qen
