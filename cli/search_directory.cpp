#include "cli/search_directory.h"

#include "cli/catalogue.h"
#include "system/file_system.h"
#include "system/text_arguments.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace qen {

namespace {

std::string complaintFor(int error, const std::string& directory)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP: return withArguments(cliText("qen-suche", "Verzeichnis nicht gefunden: %1"), {directory});
    default: return withArguments(cliText("qen-suche", "Verzeichnis kann nicht betreten werden: %1"), {directory});
    }
}

// The working directory's name as the kernel knows it; empty when it has
// none, with errno telling why.
std::string kernelNameOfWorkingDirectory()
{
    char* name = ::getcwd(nullptr, 0);
    if (name == nullptr)
        return {};
    std::string path = name;
    std::free(name);
    // A name that does not start with '/' is no path (the kernel's name of
    // a directory outside the process's root).
    if (path.empty() || path[0] != '/') {
        errno = ENOENT;
        return {};
    }
    return path;
}

} // namespace

SearchDirectory::~SearchDirectory()
{
    if (fd_ >= 0)
        ::close(fd_);
}

SearchDirectory::SearchDirectory(SearchDirectory&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_))
{
}

std::optional<SearchDirectory> SearchDirectory::open(const std::string& directory, std::string& complaint)
{
    const int fd = openDirectoryAt(AT_FDCWD, directory, Follow::Yes);
    if (fd < 0) {
        complaint = complaintFor(errno, directory);
        return std::nullopt;
    }
    SearchDirectory opened(fd, {});
    // Entering needs the search permission that opening the files inside
    // needs too: a directory that can be listed but not entered is refused
    // here rather than yielding nothing.
    if (::fchdir(fd) != 0) {
        complaint = complaintFor(errno, directory);
        return std::nullopt;
    }
    opened.path_ = kernelNameOfWorkingDirectory();
    if (opened.path_.empty()) {
        complaint = withArguments(errno == ENOENT ? cliText("qen-suche", "Verzeichnis ist entfernt worden: %1")
                                                  : cliText("qen-suche", "Pfad des Verzeichnisses ist zu lang: %1"),
                                  {directory});
        return std::nullopt;
    }
    return opened;
}

} // namespace qen
