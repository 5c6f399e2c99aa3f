// Preloaded into a program under test (LD_PRELOAD), this makes every read of
// a regular file hand over fewer bytes than asked for, as network and FUSE
// file systems do: at most QEN_SHORT_READ_BYTES (default 1000), and now and
// then a single byte. Other descriptors (pipes, sockets, event fds) are left
// alone.

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace {

using ReadFunction = ssize_t (*)(int, void*, size_t);

std::size_t shortReadLimit()
{
    static const std::size_t limit = [] {
        const char* setting = std::getenv("QEN_SHORT_READ_BYTES");
        const long value = setting != nullptr ? std::atol(setting) : 0;
        return value > 0 ? static_cast<std::size_t>(value) : std::size_t{1000};
    }();
    return limit;
}

std::size_t shortened(int fd, std::size_t count)
{
    static std::atomic<unsigned> calls{0};
    struct stat info {};
    if (count <= 1 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return count;
    const std::size_t limit = calls++ % 7 == 3 ? 1 : shortReadLimit();
    return count < limit ? count : limit;
}

} // namespace

extern "C" {

// Tells a test that reads are being shortened.
int qen_short_reads_active()
{
    return 1;
}

ssize_t read(int fd, void* buffer, size_t count)
{
    static const auto real = reinterpret_cast<ReadFunction>(::dlsym(RTLD_NEXT, "read"));
    return real(fd, buffer, shortened(fd, count));
}

ssize_t __read_chk(int fd, void* buffer, size_t count, size_t)
{
    return read(fd, buffer, count);
}

} // extern "C"
