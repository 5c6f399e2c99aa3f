// The floor under a search of a tree: what it costs only to walk the tree and
// open and read every listing in it, on the given threads, without looking
// at a byte. Threads take directories from one shared queue; each directory
// is opened by its name in its parent, each listing (a regular file ending
// in .LST, in any case, not hidden) by its name in its directory and read in
// blocks of 64 KiB to its end.
//
//   qen-read-floor [-j THREADS] TREE
//
// Prints the number of listings read.

#include "floor_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

void readWhole(int directory, const char* name, std::vector<char>& block)
{
    const int fd = ::openat(directory, name, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return;
    while (::read(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
}

void walk(Directories& directories, std::atomic<long>& listings)
{
    std::vector<char> block(64 * 1024);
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
                readWhole(fd, entry->d_name, block);
                ++listings;
            }
        }
        ::closedir(directory);
    }
}

} // namespace

int main(int argc, char** argv)
{
    int threads = 0;
    const char* tree = nullptr;
    if (!readArguments(argc, argv, "qen-read-floor", threads, tree))
        return 2;
    Directories directories(threads);
    directories.add(tree);
    std::atomic<long> listings{0};
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i)
        workers.emplace_back([&] { walk(directories, listings); });
    for (std::thread& worker : workers)
        worker.join();
    std::printf("%ld\n", listings.load());
    return 0;
}
