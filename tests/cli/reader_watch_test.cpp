#include "cli/reader_watch.h"

#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <future>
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
        std::promise<std::thread::id> left;
        {
            ReaderWatch watch(writer, [&] { left.set_value(std::this_thread::get_id()); });
            ASSERT_EQ(::write(writer, "A.LST\n", 6), 6);
            ::close(reader);
            EXPECT_NE(left.get_future().get(), std::this_thread::get_id()) << kind;
        }
        ::close(writer);
    }
}

} // namespace
} // namespace qen
