#include "cli/reader_watch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace qen {

ReaderWatch::ReaderWatch(int fd, std::function<void()> readerLeft)
    : readerLeft_(std::move(readerLeft)), ended_(::eventfd(0, EFD_CLOEXEC))
{
    // Without an eventfd, or a thread, the reader's leaving is seen at the
    // next write, as it is without a watch.
    if (ended_ < 0)
        return;
    try {
        thread_ = std::thread([this, fd] { watch(fd); });
    } catch (const std::exception&) {
        ::close(ended_);
        ended_ = -1;
    }
}

ReaderWatch::~ReaderWatch()
{
    if (ended_ < 0)
        return;
    const std::uint64_t one = 1;
    while (::write(ended_, &one, sizeof one) < 0 && errno == EINTR) {
    }
    thread_.join();
    ::close(ended_);
}

void ReaderWatch::watch(int fd)
{
    // Asked for nothing, the writing end still reports the reader's leaving
    // (POLLERR for a pipe, POLLHUP for a socket); it is never ready to read.
    pollfd watched[2] = {{fd, 0, 0}, {ended_, POLLIN, 0}};
    for (;;) {
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (watched[1].revents != 0)
            return;
        if ((watched[0].revents & (POLLERR | POLLHUP)) != 0) {
            readerLeft_();
            return;
        }
        if ((watched[0].revents & POLLNVAL) != 0)
            return;
    }
}

} // namespace qen
