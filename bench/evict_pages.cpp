// Drops the cached pages of every file under the trees it is given, so that
// the next search reads them from the device: a cold cache for one tree
// without touching the rest of the machine's cache.
//
//   qen-evict-pages TREE...
//
// Each file's dirty pages are written out first (only clean pages can be
// dropped). Prints the number of files and of bytes still cached after it,
// which is near 0 where the kernel did as asked.

#include <fcntl.h>
#include <ftw.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

long long files = 0;
long long cachedBytes = 0;
const long pageSize = sysconf(_SC_PAGESIZE);

// The bytes of fd's first size bytes that are in the page cache.
long long residentBytes(int fd, off_t size)
{
    if (size == 0)
        return 0;
    void* map = mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED)
        return 0;
    std::vector<unsigned char> pages((static_cast<size_t>(size) + pageSize - 1) / pageSize);
    long long resident = 0;
    if (mincore(map, static_cast<size_t>(size), pages.data()) == 0)
        for (const unsigned char page : pages)
            resident += (page & 1) ? pageSize : 0;
    munmap(map, static_cast<size_t>(size));
    return resident;
}

int evict(const char* path, const struct stat* status, int type, FTW*)
{
    if (type != FTW_F || !S_ISREG(status->st_mode))
        return 0;
    const int fd = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return 0;
    // Written out without flushing the device's cache, which fdatasync
    // would do for every file.
    sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
    posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ++files;
    cachedBytes += residentBytes(fd, status->st_size);
    close(fd);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s TREE...\n", argv[0]);
        return EXIT_FAILURE;
    }
    for (int i = 1; i < argc; ++i)
        if (nftw(argv[i], evict, 64, FTW_PHYS) != 0) {
            std::perror(argv[i]);
            return EXIT_FAILURE;
        }
    std::printf("files=%lld cached_bytes=%lld\n", files, cachedBytes);
    return EXIT_SUCCESS;
}
