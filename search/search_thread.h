#pragma once
// A thread of a search, with a stack of a size the search chooses. A
// thread's stack is address space it holds whether it uses it or not, 8 MiB
// by default; a search with a thread on every processor would hold more
// than a process under a limit of address space may have, for stacks that
// the walk, which recurses nowhere, leaves nearly empty.

#include <pthread.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <system_error>
#include <utility>

namespace qen {

// Holds true: a SearchThread that was made runs its work until it is joined,
// and is joined once.
class SearchThread {
public:
    // Throws std::system_error when the system gives no thread.
    SearchThread(std::size_t stackBytes, std::function<void()> work)
        : work_(std::make_unique<std::function<void()>>(std::move(work)))
    {
        pthread_attr_t attributes;
        ::pthread_attr_init(&attributes);
        ::pthread_attr_setstacksize(&attributes, stackBytes);
        const int error = ::pthread_create(&thread_, &attributes, &SearchThread::run, work_.get());
        ::pthread_attr_destroy(&attributes);
        if (error != 0)
            throw std::system_error(error, std::generic_category(), "pthread_create");
        joinable_ = true;
    }
    SearchThread(SearchThread&& other) noexcept
        : work_(std::move(other.work_)), thread_(other.thread_), joinable_(std::exchange(other.joinable_, false))
    {
    }
    SearchThread& operator=(SearchThread&&) = delete;
    SearchThread(const SearchThread&) = delete;
    ~SearchThread() { join(); }

    void join()
    {
        if (joinable_)
            ::pthread_join(thread_, nullptr);
        joinable_ = false;
    }

private:
    static void* run(void* work)
    {
        (*static_cast<std::function<void()>*>(work))();
        return nullptr;
    }

    std::unique_ptr<std::function<void()>> work_;
    pthread_t thread_{};
    bool joinable_ = false;
};

} // namespace qen
