#include "cli/hit_opener.h"

#include "platform/file_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace qen {

namespace {

// The kernel takes a path of fewer than PATH_MAX bytes at once, and a walk
// has no such limit; a longer path is opened a piece at a time, each piece
// relative to the directory before it. Returns the descriptor, or -1 with
// errno set.
int openDirectory(int fromFd, std::string_view path)
{
    int from = fromFd;
    while (path.size() >= PATH_MAX) {
        const std::size_t cut = path.rfind('/', PATH_MAX - 1);
        if (cut == std::string_view::npos || cut == 0) {
            if (from != fromFd)
                ::close(from);
            errno = ENAMETOOLONG;
            return -1;
        }
        const int next = ::openat(from, std::string(path.substr(0, cut)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int error = errno;
        if (from != fromFd)
            ::close(from);
        if (next < 0) {
            errno = error;
            return -1;
        }
        from = next;
        path.remove_prefix(cut + 1);
    }
    const int fd = ::openat(from, std::string(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int error = errno;
    if (from != fromFd)
        ::close(from);
    errno = error;
    return fd;
}

} // namespace

HitOpener::~HitOpener()
{
    forget();
}

void HitOpener::forget()
{
    if (directoryFd_ >= 0 && directoryFd_ != baseFd_)
        ::close(directoryFd_);
    directoryFd_ = -1;
}

int HitOpener::enter(std::string_view directory)
{
    if (directoryFd_ >= 0 && directory == directory_)
        return 0;
    forget();
    directoryFd_ = directory.empty() ? baseFd_ : openDirectory(baseFd_, directory);
    if (directoryFd_ < 0)
        return errno;
    directory_ = directory;
    return 0;
}

int HitOpener::open(FileReader& file, std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    const std::string_view directory = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (const int error = enter(directory); error != 0)
        return error;
    if (file.openFoundAt(directoryFd_, std::string(name)) != 0)
        return errno;
    return 0;
}

} // namespace qen
