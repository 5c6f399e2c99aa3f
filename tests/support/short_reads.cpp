// Preloaded into a program under test (LD_PRELOAD), this makes every read of
// a regular file hand over fewer bytes than asked for, as network and FUSE
// file systems do: at most QEN_SHORT_READ_BYTES (default 1000), and now and
// then a single byte. Other descriptors (pipes, sockets, event fds) are left
// alone.
//
// With QEN_READ_FAILS_AFTER set to N, reads are not shortened; instead a
// file whose name holds QEN_READ_FAILS_IN (default "FAIL") hands over its
// first N bytes and then fails with EIO, as a failing disk does part of the
// way through a file.

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using ReadFunction = ssize_t (*)(int, void*, size_t);

long numberSetting(const char* name)
{
    const char* setting = std::getenv(name);
    return setting != nullptr ? std::atol(setting) : 0;
}

std::size_t shortReadLimit()
{
    static const std::size_t limit = [] {
        const long value = numberSetting("QEN_SHORT_READ_BYTES");
        return value > 0 ? static_cast<std::size_t>(value) : std::size_t{1000};
    }();
    return limit;
}

// Bytes a failing file hands over before its read fails; -1: no file fails.
long bytesBeforeFailure()
{
    static const long after = std::getenv("QEN_READ_FAILS_AFTER") != nullptr ? numberSetting("QEN_READ_FAILS_AFTER")
                                                                             : -1;
    return after;
}

bool fails(int fd)
{
    static const std::string marked = [] {
        const char* setting = std::getenv("QEN_READ_FAILS_IN");
        return std::string(setting != nullptr && *setting != '\0' ? setting : "FAIL");
    }();
    char path[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), path, sizeof path - 1);
    if (length <= 0)
        return false;
    path[length] = '\0';
    const char* name = std::strrchr(path, '/');
    return std::strstr(name != nullptr ? name + 1 : path, marked.c_str()) != nullptr;
}

// What is left of count; -1 when the read is to fail.
long shortened(int fd, std::size_t count)
{
    static std::atomic<unsigned> calls{0};
    struct stat info {};
    if (count <= 1 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return static_cast<long>(count);
    if (const long after = bytesBeforeFailure(); after >= 0) {
        if (!fails(fd))
            return static_cast<long>(count);
        const off_t at = ::lseek(fd, 0, SEEK_CUR);
        if (at < 0 || at >= after)
            return -1;
        const auto left = static_cast<std::size_t>(after - at);
        return static_cast<long>(count < left ? count : left);
    }
    const std::size_t limit = calls++ % 7 == 3 ? 1 : shortReadLimit();
    return static_cast<long>(count < limit ? count : limit);
}

} // namespace

extern "C" {

// Tells a test that reads are being shortened, or made to fail.
int qen_short_reads_active()
{
    return bytesBeforeFailure() < 0;
}

int qen_read_failures_active()
{
    return bytesBeforeFailure() >= 0;
}

ssize_t read(int fd, void* buffer, size_t count)
{
    static const auto real = reinterpret_cast<ReadFunction>(::dlsym(RTLD_NEXT, "read"));
    const long left = shortened(fd, count);
    if (left < 0) {
        errno = EIO;
        return -1;
    }
    return real(fd, buffer, static_cast<std::size_t>(left));
}

ssize_t __read_chk(int fd, void* buffer, size_t count, size_t)
{
    return read(fd, buffer, count);
}

} // extern "C"
