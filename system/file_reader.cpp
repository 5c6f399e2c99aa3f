#include "system/file_reader.h"

#include "system/file_system.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace qen {

namespace {

int dosErrorOf(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return DOS_FILE_NOT_FOUND;
    case EMFILE:
    case ENFILE: return 4; // too many open files
    default: return DOS_ACCESS_DENIED;
    }
}

} // namespace

FileReader::~FileReader()
{
    close();
}

FileReader::FileReader(FileReader&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(std::exchange(other.size_, 0))
{
}

FileReader& FileReader::operator=(FileReader&& other) noexcept
{
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

int FileReader::failed(int error)
{
    error_ = error;
    return error == 0 ? DOS_ACCESS_DENIED : dosErrorOf(error);
}

int FileReader::openWithoutBlocking(int directoryFd, const std::string& name)
{
    return ::openat(directoryFd, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

int FileReader::open(const std::string& path)
{
    close();
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0)
        return failed(errno);
    if (!S_ISREG(named.st_mode))
        return failed(0);
    return openFound(path);
}

int FileReader::openFound(const std::string& path)
{
    close();
    const int fd = openWithoutBlocking(AT_FDCWD, path);
    if (fd < 0)
        return failed(errno);
    fd_ = fd;
    return confirmRegular();
}

int FileReader::openFoundAt(int directoryFd, const std::string& name)
{
    close();
    const int fd = openWithoutBlocking(directoryFd, name);
    if (fd < 0)
        return failed(errno);
    fd_ = fd;
    size_ = -1;
    return DOS_OK;
}

void FileReader::adoptFound(int fd)
{
    close();
    fd_ = fd;
    size_ = -1;
    error_ = 0;
}

int FileReader::confirmRegular()
{
    struct stat info {};
    const bool known = fd_ >= 0 && ::fstat(fd_, &info) == 0;
    if (!known || !S_ISREG(info.st_mode)) {
        const int error = known ? 0 : (fd_ < 0 ? EBADF : errno);
        close();
        failed(error);
        return DOS_ACCESS_DENIED;
    }
    size_ = static_cast<long long>(info.st_size);
    return DOS_OK;
}

long FileReader::read(char* buffer, std::size_t size)
{
    if (fd_ < 0)
        return -1;
    for (;;) {
        const ssize_t count = ::read(fd_, buffer, size);
        if (count >= 0)
            return static_cast<long>(count);
        if (errno != EINTR) {
            error_ = errno;
            return -1;
        }
    }
}

bool FileReader::rewind()
{
    if (fd_ >= 0 && ::lseek(fd_, 0, SEEK_SET) == 0)
        return true;
    error_ = fd_ >= 0 ? errno : EBADF;
    return false;
}

void FileReader::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    size_ = 0;
}

} // namespace qen
