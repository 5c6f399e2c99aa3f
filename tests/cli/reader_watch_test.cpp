#include "cli/reader_watch.h"

#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace qen {
namespace {

// For a pipe and for a socket: the reader that closes its end is seen at
// once, without a write, and the action runs on the watching thread.
TEST(ReaderWatch, AReaderThatClosesItsEndIsSeenWithoutAWrite)
{
    for (const std::string kind : {"pipe", "socket"}) {
        int ends[2];
        ASSERT_EQ(kind == "pipe" ? ::pipe(ends) : ::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        const int reader = ends[0];
        const int writer = ends[1];
        const std::thread::id caller = std::this_thread::get_id();
        std::mutex lock;
        std::condition_variable told;
        std::atomic<bool> left{false};
        std::atomic<bool> onAnotherThread{false};
        {
            ReaderWatch watch(writer, [&] {
                std::lock_guard held(lock);
                onAnotherThread = std::this_thread::get_id() != caller;
                left = true;
                told.notify_all();
            });
            ASSERT_EQ(::write(writer, "A.LST\n", 6), 6);
            ::close(reader);
            std::unique_lock held(lock);
            told.wait(held, [&] { return left.load(); });
        }
        EXPECT_TRUE(onAnotherThread) << kind;
        ::close(writer);
    }
}

} // namespace
} // namespace qen
