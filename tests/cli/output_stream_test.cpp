#include "cli/output_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace qen {
namespace {

// What the read end of pipe holds now, without waiting.
std::string waiting(int fd)
{
    std::string text;
    char block[65536];
    for (ssize_t got; (got = ::read(fd, block, sizeof block)) > 0;)
        text.append(block, static_cast<std::size_t>(got));
    return text;
}

// Into a pipe the first hit goes out as it is written, before any flush,
// and the blocks after it grow: a reader that quits after the first line
// is seen quitting a few lines later, not after 64 KiB.
TEST(OutputStream, IntoAPipeTheFirstBytesGoOutAtOnceAndTheBlocksGrow)
{
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
    ::fcntl(ends[1], F_SETFL, 0);
    {
        OutputStream out(ends[1]);
        out.write("A.LST\n");
        EXPECT_EQ(waiting(ends[0]), "A.LST\n");
        std::string sent;
        std::size_t writes = 0;
        for (int n = 0; n < 2000; ++n) {
            out.write("B.LST\n");
            const std::string now = waiting(ends[0]);
            writes += !now.empty();
            sent += now;
        }
        EXPECT_GT(sent.size(), 6000u);
        EXPECT_LT(writes, 12u);
        ::close(ends[0]);
        const auto before = std::signal(SIGPIPE, SIG_IGN);
        for (int n = 0; n < 2000 && out.error() == 0; ++n)
            out.write("C.LST\n");
        EXPECT_TRUE(out.readerQuit());
        std::signal(SIGPIPE, before);
    }
    ::close(ends[1]);
}

// The first bytes that go out are told once, by the writing thread, and
// bytes that only wait in the buffer are not.
TEST(OutputStream, TheFirstBytesSentAreToldOnce)
{
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
    ::fcntl(ends[1], F_SETFL, 0);
    {
        OutputStream out(ends[1]);
        EXPECT_TRUE(out.toReader());
        int told = 0;
        out.whenFirstSent([&] { ++told; });
        out.write("");
        EXPECT_EQ(told, 0);
        out.write("A.LST\n");
        EXPECT_EQ(told, 1);
        for (int n = 0; n < 200; ++n)
            out.write("B.LST\n");
        out.flush();
        EXPECT_EQ(told, 1);
        EXPECT_EQ(waiting(ends[0]).size(), 6u + 200u * 6u);
    }
    ::close(ends[0]);
    ::close(ends[1]);
}

} // namespace
} // namespace qen
