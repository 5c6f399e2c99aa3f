/*
 * Gives standard input a path under /proc/self/fd: a regular file is used in place, anything else
 * is first copied into a memfd, whose path holds until the destructor closes it.
 */
#include "cli/standard_input.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace qen {

namespace {

// Copies all that from gives into to; 0 or the errno of what failed.
int copyAll(int from, int to)
{
    std::vector<char> block(64 * 1024);
    for (;;) {
        const ssize_t got = ::read(from, block.data(), block.size());
        if (got == 0)
            return 0;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // A write may take only part of the block: if 4096 of 65536 bytes go out, done is 4096 and
        // the next write starts there.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(to, block.data() + done, static_cast<std::size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            done += put;
        }
    }
}

} // namespace

StandardInputCopy::~StandardInputCopy()
{
    if (copyFd_ >= 0)
        ::close(copyFd_);
}

int StandardInputCopy::make()
{
    struct stat info {};
    if (::fstat(STDIN_FILENO, &info) != 0)
        return errno;
    if (S_ISREG(info.st_mode)) {
        path_ = "/proc/self/fd/0";
        return 0;
    }
    copyFd_ = ::memfd_create("qen-suche standard input", MFD_CLOEXEC);
    if (copyFd_ < 0)
        return errno;
    if (const int error = copyAll(STDIN_FILENO, copyFd_); error != 0)
        return error;
    // Opening this path reads from offset 0, though copyFd_ itself stands at the end after the
    // copying.
    path_ = "/proc/self/fd/" + std::to_string(copyFd_);
    return 0;
}

} // namespace qen
