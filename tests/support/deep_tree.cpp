/*
 * Builds a chain of nested directories and takes such a tree down again without handing the kernel
 * a long path: only root is opened by its path, and each further step is relative to an open
 * directory. Building goes straight down, while removal descends to the bottom and climbs back.
 */
#include "tests/support/deep_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace qen::test {

std::string deepLevelName(int level, std::size_t nameLength)
{
    // Level 12 with nameLength 5 gives "12nnn". A number longer than nameLength is kept whole, and
    // the test keeps the unsigned difference from wrapping.
    const std::string number = std::to_string(level);
    return number + std::string(nameLength > number.size() ? nameLength - number.size() : 0, 'n');
}

void makeDeepTree(const std::string& root, int levels, std::size_t nameLength)
{
    int here = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int level = 1; level <= levels && here >= 0; ++level) {
        const std::string name = deepLevelName(level, nameLength);
        ::mkdirat(here, name.c_str(), 0755);
        const int below = ::openat(here, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(here);
        here = below;
        const std::string listing = "F" + std::to_string(level) + ".LST";
        const int file = ::openat(here, listing.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        (void)!::write(file, "10 PRINT\r\n", 10);
        ::close(file);
    }
    if (here >= 0)
        ::close(here);
}

namespace {

// The first subdirectory of the directory open as fd, after removing every
// other entry; empty when it has none left.
std::string clearFilesFindSubdirectory(int fd)
{
    // closedir also closes the stream's descriptor, so the stream gets a duplicate and fd stays
    // usable. Both share one read position, so without the rewind a second pass over the directory
    // would start at its end.
    DIR* directory = ::fdopendir(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    if (directory == nullptr)
        return {};
    ::rewinddir(directory);
    std::string subdirectory;
    while (const dirent* entry = ::readdir(directory)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        struct stat info {};
        // A symbolic link to a directory is not followed: the link itself is unlinked and its
        // target stays.
        if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode)) {
            if (subdirectory.empty())
                subdirectory = entry->d_name;
        } else {
            ::unlinkat(fd, entry->d_name, 0);
        }
    }
    ::closedir(directory);
    return subdirectory;
}

} // namespace

void removeEverythingBelow(const std::string& root)
{
    int here = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::vector<std::string> names; // from root down to here
    while (here >= 0) {
        ::fchmod(here, 0700);
        const std::string subdirectory = clearFilesFindSubdirectory(here);
        if (!subdirectory.empty()) {
            const int below = ::openat(here, subdirectory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
            if (below < 0) {
                ::fchmodat(here, subdirectory.c_str(), 0700, 0);
                if (::unlinkat(here, subdirectory.c_str(), AT_REMOVEDIR) != 0)
                    break;
                continue;
            }
            ::close(here);
            here = below;
            names.push_back(subdirectory);
            continue;
        }
        // With no names left, here is root, which is emptied but kept.
        if (names.empty())
            break;
        // A directory can only be removed by name from its parent, so the walk climbs first. The
        // next round scans that parent again for another subdirectory.
        const int above = ::openat(here, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(here);
        here = above;
        if (here >= 0)
            ::unlinkat(here, names.back().c_str(), AT_REMOVEDIR);
        names.pop_back();
    }
    if (here >= 0)
        ::close(here);
}

} // namespace qen::test
