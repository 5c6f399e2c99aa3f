#include "search/ring_reader.h"
#include "tests/search/search_results.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>

namespace qen {
namespace {

using test::TempTree;

// Every byte a source hands over, to its end; "!" and the errno after them
// when a read failed.
std::string everyByte(ListingSource& source)
{
    std::string bytes;
    char block[3000];
    for (std::uint64_t before = 0;;) {
        const long got = source.read(block, sizeof block);
        if (got < 0)
            return bytes + "!" + std::to_string(source.lastError());
        if (got == 0)
            return bytes;
        if (before > 0 && source.sizeAtOpen() < 0 && source.confirmRegular() != 0)
            return bytes + "!not regular";
        before += static_cast<std::uint64_t>(got);
        bytes.append(block, static_cast<std::size_t>(got));
    }
}

std::string patterned(std::size_t size)
{
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i)
        bytes += static_cast<char>(i % 253 == 0 ? '\n' : 'A' + i % 23);
    return bytes;
}

// Writes the file at path out and drops its pages from the page cache, so
// that it is read from the device (where the temporary directory is on one).
void dropPages(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0) << path;
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

// Around the sizes the ring reads ahead (its first read, and its second
// one more), far past them, and none at all: every listing's bytes come as they are in the
// file, more listings than the ring has slots, whether its pages are in
// memory or not; one that is gone fails to open.
TEST(ListingRing, HandsOverTheBytesOfEveryListingWhateverItsSize)
{
    if (!ioUringOffered())
        GTEST_SKIP() << "the kernel offers no io_uring here";
    for (const bool dropped : {false, true}) {
        SCOPED_TRACE(dropped ? "pages dropped" : "pages in memory");
        TempTree tree;
        std::map<std::string, std::string> contents;
        constexpr std::size_t first = ListingRing::firstRead;
        constexpr std::size_t both = first + ListingRing::secondRead;
        for (const std::size_t size : {std::size_t{0}, std::size_t{1}, first - 1, first, first + 1, both - 1, both,
                                       both + 1, first + 3000, std::size_t{70000}, std::size_t{300000}})
            for (int copy = 0; copy < 5; ++copy) {
                const std::string name = "S" + std::to_string(size) + "_" + std::to_string(copy) + ".LST";
                contents[name] = patterned(size + copy);
                const std::string path = tree.file(name, contents[name]);
                if (dropped)
                    dropPages(path);
            }
        ListingRing ring;
        ASSERT_TRUE(ring.start());
        const int directory = ::open(tree.root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(directory, 0);
        std::vector<std::string> names;
        for (const auto& [name, bytes] : contents)
            names.push_back(name);
        names.push_back("GONE.LST");
        ASSERT_GT(names.size(), ListingRing::slotCount);
        std::map<unsigned, std::string> inSlot;
        std::size_t submitted = 0;
        std::size_t seen = 0;
        PrefetchedListing listing;
        while (seen < names.size()) {
            while (submitted < names.size() && ring.hasRoom()) {
                inSlot[ring.submit(directory, names[submitted].c_str())] = names[submitted];
                ++submitted;
            }
            const ListingRing::Done done = ring.next(listing);
            const std::string& name = inSlot[done.slot];
            ++seen;
            if (name == "GONE.LST") {
                EXPECT_EQ(done.outcome, ListingRing::Outcome::OpenFailed);
                EXPECT_EQ(done.error, ENOENT);
                continue;
            }
            ASSERT_EQ(done.outcome, ListingRing::Outcome::ReadAhead) << name;
            EXPECT_EQ(everyByte(listing), contents[name]) << name;
        }
        EXPECT_TRUE(ring.idle());
        ::close(directory);
    }
}

// A FIFO that took a listing's place, with a writer that writes nothing:
// the ring neither hangs on it nor hands over a byte.
TEST(ListingRing, AFifoInAListingsPlaceDoesNotHang)
{
    if (!ioUringOffered())
        GTEST_SKIP() << "the kernel offers no io_uring here";
    TempTree tree;
    const std::string fifo = tree.fifo("PIPE.LST");
    const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ListingRing ring;
    ASSERT_TRUE(ring.start());
    const int directory = ::open(tree.root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ring.submit(directory, "PIPE.LST");
    PrefetchedListing listing;
    const ListingRing::Done done = ring.next(listing);
    if (done.outcome == ListingRing::Outcome::ReadAhead)
        EXPECT_EQ(everyByte(listing), "!" + std::to_string(EAGAIN));
    else
        EXPECT_EQ(done.outcome, ListingRing::Outcome::ReadAsBefore);
    ::close(directory);
    ::close(writer);
}

// The same tree searched with the ring and without it, on one thread and
// on several, and with the ring once its pages are dropped: the same hits
// in the same order, and the same listings that cannot be read.
TEST(ListingRing, TheSearchFindsTheSameWithAndWithoutTheRing)
{
    TempTree tree;
    constexpr std::size_t first = ListingRing::firstRead;
    constexpr std::size_t both = first + ListingRing::secondRead;
    std::vector<std::string> paths;
    for (const std::size_t size :
         {std::size_t{0}, first - 7, first - 2, both - 7, both - 1, first + 5000, std::size_t{70000}})
        for (const char* end : {"PRINT\r\n", "PRINT", "PRINT\x1A", "CLS\r\n"}) {
            const std::string name = "D" + std::to_string(size % 3) + "/L" + std::to_string(size) + "_" +
                                     std::to_string(std::string(end).size()) + (end[0] == 'C' ? "C" : "") + ".LST";
            paths.push_back(tree.file(name, std::string(size, size % 2 ? 'x' : '\n') + end));
        }
    if (std::filesystem::exists("/proc/self/mem"))
        tree.symlink("D1/BAD.LST", "/proc/self/mem");
    const auto search = [&](const char* ring, unsigned threads) {
        ::setenv("QEN_IO_URING", ring, 1);
        auto results = test::treeResults(tree.root(), "PRINT", CaseMode::Match, threads);
        ::unsetenv("QEN_IO_URING");
        return results;
    };
    const auto without = search("0", 1);
    EXPECT_GT(without.size(), 15u);
    for (const unsigned threads : {1u, 3u, 8u}) {
        EXPECT_EQ(search("1", threads), without) << threads << " threads";
        EXPECT_EQ(search("0", threads), without) << threads << " threads";
        for (const std::string& path : paths)
            dropPages(path);
        EXPECT_EQ(search("1", threads), without) << threads << " threads, pages dropped";
    }
}

} // namespace
} // namespace qen
