// The floor under a search of a tree when listings are read through
// io_uring: walking the tree as qen-read-floor does (threads take
// directories from one shared queue, each opened by its name in its parent),
// and each listing (a regular file ending in .LST, in any case, not hidden)
// opened into a slot of the ring's own table of files (no descriptor in the
// process's table), read and closed in one linked chain, many listings of a
// thread in flight at once. A listing that fills its first read is read on
// to its end by an ordinary descriptor.
//
//   qen-uring-read-floor [-j THREADS] TREE
//
// Prints the number of listings read; exits with 2 when the kernel offers
// no io_uring.

#include <liburing.h>

#include "floor_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Listings of a thread in flight at once, and the bytes of each one's
// first read: most listings are a few KB.
constexpr unsigned inFlight = 64;
constexpr std::size_t firstRead = 16 * 1024;

// One thread's ring: a slot of its file table and a buffer for each listing
// in flight. The chain of a slot is open -> read -> close; a slot is taken
// again once its close has come back.
class Reader {
public:
    bool start()
    {
        io_uring_params params{};
        params.flags = IORING_SETUP_SINGLE_ISSUER | IORING_SETUP_DEFER_TASKRUN;
        if (io_uring_queue_init_params(inFlight * 4, &ring_, &params) != 0) {
            params = {};
            if (io_uring_queue_init_params(inFlight * 4, &ring_, &params) != 0)
                return false;
        }
        started_ = true;
        buffers_.resize(inFlight * firstRead);
        names_.resize(inFlight);
        directories_.assign(inFlight, -1);
        for (unsigned slot = inFlight; slot-- > 0;)
            free_.push_back(slot);
        return io_uring_register_files_sparse(&ring_, inFlight) == 0;
    }

    ~Reader()
    {
        if (started_)
            io_uring_queue_exit(&ring_);
    }

    void read(int directory, const char* name)
    {
        while (free_.empty())
            complete();
        const unsigned slot = free_.back();
        free_.pop_back();
        names_[slot] = name;
        directories_[slot] = directory;
        io_uring_sqe* open = io_uring_get_sqe(&ring_);
        io_uring_prep_openat_direct(open, directory, names_[slot].c_str(), O_RDONLY | O_NOCTTY, 0, slot);
        open->flags |= IOSQE_IO_LINK | IOSQE_CQE_SKIP_SUCCESS;
        io_uring_sqe_set_data64(open, openData);
        io_uring_sqe* read = io_uring_get_sqe(&ring_);
        io_uring_prep_read(read, static_cast<int>(slot), buffer(slot), firstRead, 0);
        read->flags |= IOSQE_FIXED_FILE | IOSQE_IO_HARDLINK;
        io_uring_sqe_set_data64(read, slot);
        io_uring_sqe* close = io_uring_get_sqe(&ring_);
        io_uring_prep_close_direct(close, slot);
        io_uring_sqe_set_data64(close, closeData | slot);
        ++pending_;
        if (free_.empty())
            io_uring_submit(&ring_);
    }

    // Waits until the listings of a directory are all read and closed: its
    // descriptor is closed then.
    void finish()
    {
        while (pending_ > 0)
            complete();
    }

private:
    static constexpr std::uint64_t openData = ~std::uint64_t{0};
    static constexpr std::uint64_t closeData = std::uint64_t{1} << 32;

    char* buffer(unsigned slot) { return buffers_.data() + slot * firstRead; }

    void complete()
    {
        io_uring_submit_and_wait(&ring_, 1);
        io_uring_cqe* cqe = nullptr;
        unsigned head = 0, seen = 0;
        io_uring_for_each_cqe(&ring_, head, cqe)
        {
            ++seen;
            if (cqe->user_data == openData)
                continue; // a failed open: its read says so too
            const auto slot = static_cast<unsigned>(cqe->user_data);
            if ((cqe->user_data & closeData) != 0) {
                free_.push_back(slot);
                --pending_;
            } else if (cqe->res == static_cast<int>(firstRead)) {
                readOn(slot);
            }
        }
        io_uring_cq_advance(&ring_, seen);
    }

    void readOn(unsigned slot)
    {
        const int fd = ::openat(directories_[slot], names_[slot].c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            return;
        if (::lseek(fd, static_cast<off_t>(firstRead), SEEK_SET) >= 0)
            while (::read(fd, buffer(slot), firstRead) > 0) {
            }
        ::close(fd);
    }

    io_uring ring_{};
    bool started_ = false;
    std::vector<char> buffers_;
    std::vector<std::string> names_;
    std::vector<int> directories_;
    std::vector<unsigned> free_;
    unsigned pending_ = 0;
};

void walk(Directories& directories, std::atomic<long>& listings, std::atomic<bool>& refused)
{
    Reader reader;
    if (!reader.start()) {
        refused = true;
        std::string ignored;
        while (directories.next(ignored)) {
        }
        return;
    }
    std::string path;
    while (directories.next(path)) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        DIR* directory = fd < 0 ? nullptr : ::fdopendir(fd);
        if (directory == nullptr) {
            if (fd >= 0)
                ::close(fd);
            continue;
        }
        while (const dirent* entry = ::readdir(directory)) {
            if (entry->d_name[0] == '.')
                continue;
            if (entry->d_type == DT_DIR) {
                directories.add(path + "/" + entry->d_name);
            } else if (entry->d_type == DT_REG && isListing(entry->d_name)) {
                reader.read(fd, entry->d_name);
                ++listings;
            }
        }
        reader.finish();
        ::closedir(directory);
    }
}

} // namespace

int main(int argc, char** argv)
{
    int threads = 0;
    const char* tree = nullptr;
    if (!readArguments(argc, argv, "qen-uring-read-floor", threads, tree))
        return 2;
    Directories directories(threads);
    directories.add(tree);
    std::atomic<long> listings{0};
    std::atomic<bool> refused{false};
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i)
        workers.emplace_back([&] { walk(directories, listings, refused); });
    for (std::thread& worker : workers)
        worker.join();
    if (refused) {
        std::fprintf(stderr, "qen-uring-read-floor: the kernel offers no io_uring here\n");
        return 2;
    }
    std::printf("%ld\n", listings.load());
    return 0;
}
