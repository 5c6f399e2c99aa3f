#include "cli/reader_watch.h"

#include <poll.h>
#include <pthread.h>

#include <cerrno>

namespace qen {

namespace {

// The thread only waits: a small stack of address space.
constexpr std::size_t watchStack = 64 * 1024;

} // namespace

ReaderWatch::ReaderWatch(int fd, std::function<void()> readerLeft) : shared_(new Shared)
{
    shared_->fd = fd;
    shared_->readerLeft = std::move(readerLeft);
    // Without a thread the reader's leaving is seen at the next write, as
    // it is without a watch.
    pthread_attr_t attributes;
    ::pthread_attr_init(&attributes);
    ::pthread_attr_setstacksize(&attributes, watchStack);
    ::pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    if (::pthread_create(&thread, &attributes, &ReaderWatch::watch, shared_) != 0)
        shared_->holders.store(1, std::memory_order_relaxed);
    ::pthread_attr_destroy(&attributes);
}

ReaderWatch::~ReaderWatch()
{
    {
        std::lock_guard lock(shared_->lock);
        shared_->readerLeft = nullptr;
    }
    letGo(shared_);
}

void ReaderWatch::letGo(Shared* shared)
{
    if (shared->holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete shared;
}

void* ReaderWatch::watch(void* held)
{
    Shared& shared = *static_cast<Shared*>(held);
    // Asked for nothing, the writing end still reports the reader's leaving
    // (POLLERR for a pipe, POLLHUP for a socket); it never becomes readable.
    pollfd watched{shared.fd, 0, 0};
    while (::poll(&watched, 1, -1) < 0 && errno == EINTR) {
    }
    if ((watched.revents & (POLLERR | POLLHUP)) != 0) {
        std::lock_guard lock(shared.lock);
        if (shared.readerLeft)
            shared.readerLeft();
    }
    letGo(&shared);
    return nullptr;
}

} // namespace qen
