/*
 * Lists the files of a directory that match a DOS pattern, and tells whether a path names a plain
 * file. FileFinder owns one directory stream, and next() passes each entry through the hidden-name
 * test, the pattern and entryTypeOf until one fits. The two existence checks split off the last
 * name and share foundByFindFirst, which runs a FileFinder for a wildcard name and a single stat
 * for any other. One works from a path, the other relative to an open directory.
 */
#include "system/file_finder.h"

#include "system/dos_pattern.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace qen {

namespace {

// Splits a name into the directory part (relative or absolute, may be empty)
// and its last component.
std::pair<std::string, std::string> splitLast(const std::string& name)
{
    // "/a" gives "/" and "a", keeping the root; "a/" gives "a" and an empty last name, which
    // foundByFindFirst refuses.
    const auto slash = name.rfind('/');
    if (slash == std::string::npos)
        return {"", name};
    return {slash == 0 ? "/" : name.substr(0, slash), name.substr(slash + 1)};
}

// DOS find-first with attribute 1 on the last name of a path: a wildcard
// name finds any plain file it matches (findMatch), another must name a
// regular file, links followed (isRegular), that is not hidden.
template <typename FindMatch, typename IsRegular>
bool foundByFindFirst(const std::string& last, FindMatch findMatch, IsRegular isRegular)
{
    if (last.empty())
        return false;
    // Only one of the two callables runs, so a plain name costs no directory listing. The wildcard
    // branch needs no hidden test here, as next() skips such names.
    if (hasWildcards(last))
        return findMatch();
    return !isHiddenName(last) && isRegular();
}

} // namespace

bool isHiddenName(std::string_view name)
{
    return !name.empty() && name[0] == '.';
}

// The type readdir reports settles most cases without a system call; only links and entries of
// unknown type are looked up, relative to directoryFd.
EntryType entryTypeOf(int directoryFd, const char* name, unsigned char direntType)
{
    switch (direntType) {
    case DT_REG: return {EntryKind::Regular, false};
    case DT_DIR: return {EntryKind::Directory, false};
    case DT_LNK:
    case DT_UNKNOWN: break;
    default: return {EntryKind::Other, false};
    }
    struct stat info {};
    bool link = direntType == DT_LNK;
    // For an unknown type the entry itself must be examined first, because the stat below follows
    // links and would not show that there was one.
    if (!link)
        link = ::fstatat(directoryFd, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
    // A link whose target cannot be reached ends here as Other, still marked as a link.
    if (::fstatat(directoryFd, name, &info, 0) != 0)
        return {EntryKind::Other, link};
    if (S_ISREG(info.st_mode))
        return {EntryKind::Regular, link};
    return {S_ISDIR(info.st_mode) ? EntryKind::Directory : EntryKind::Other, link};
}

int openDirectoryAt(int relativeTo, const std::string& path, Follow follow)
{
    // O_DIRECTORY makes the open fail on anything but a directory. O_NOFOLLOW refuses a link only
    // as the last component; links earlier in the path are still followed. The caller closes the
    // descriptor.
    return ::openat(relativeTo, path.c_str(),
                    O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK | (follow == Follow::No ? O_NOFOLLOW : 0));
}

FileFinder::FileFinder(const std::string& directory, const std::string& pattern, std::uint8_t searchAttributes)
    : dir_(::opendir(directory.c_str())), directory_(directory), pattern_(pattern), attributes_(searchAttributes)
{
    if (dir_ == nullptr)
        error_ = errno;
}

FileFinder::FileFinder(int directoryFd, const std::string& pattern, std::uint8_t searchAttributes)
    : pattern_(pattern), attributes_(searchAttributes)
{
    // The copy shares the file offset with directoryFd; the enumeration
    // starts from the beginning however far an earlier one had come.
    const int own = directoryFd >= 0 ? ::fcntl(directoryFd, F_DUPFD_CLOEXEC, 0) : -1;
    dir_ = own >= 0 ? ::fdopendir(own) : nullptr;
    if (dir_ == nullptr) {
        // Saved before the close below, which may change errno. A negative directoryFd made no
        // system call, so its error is set by hand.
        error_ = directoryFd >= 0 ? errno : EBADF;
        // fdopendir takes over the descriptor only when it succeeds; until then it must be closed
        // here.
        if (own >= 0)
            ::close(own);
        return;
    }
    ::rewinddir(static_cast<DIR*>(dir_));
}

FileFinder::~FileFinder()
{
    if (dir_ != nullptr)
        ::closedir(static_cast<DIR*>(dir_));
}

// The source is left with a null stream, so its destructor closes nothing and its next() finds no
// entry.
FileFinder::FileFinder(FileFinder&& other) noexcept
    : dir_(std::exchange(other.dir_, nullptr)), error_(other.error_), directory_(std::move(other.directory_)),
      pattern_(std::move(other.pattern_)), attributes_(other.attributes_)
{
}

FileFinder& FileFinder::operator=(FileFinder&& other) noexcept
{
    // Assigning an object to itself would otherwise close the stream it goes on using.
    if (this != &other) {
        if (dir_ != nullptr)
            ::closedir(static_cast<DIR*>(dir_));
        dir_ = std::exchange(other.dir_, nullptr);
        error_ = other.error_;
        directory_ = std::move(other.directory_);
        pattern_ = std::move(other.pattern_);
        attributes_ = other.attributes_;
    }
    return *this;
}

std::optional<FoundEntry> FileFinder::next()
{
    if (dir_ == nullptr)
        return std::nullopt;
    const bool wantDirectories = (attributes_ & ATTR_DIRECTORY) != 0;
    const int here = directoryFd();
    const bool everyName = pattern_ == "*.*" || pattern_ == "*";
    for (;;) {
        // readdir returns null both at the end and on failure, and leaves errno alone at the end;
        // cleared first, it makes error_ 0 after a complete listing.
        errno = 0;
        const dirent* entry = ::readdir(static_cast<DIR*>(dir_));
        if (entry == nullptr) {
            error_ = errno;
            break;
        }
        const char* name = entry->d_name;
        // The name is tested before the type, so that entries which do not match cost no stat. The
        // hidden test also drops "." and "..".
        if (isHiddenName(name) || !(everyName || matchesDosPattern(name, pattern_)))
            continue;
        const EntryType type = entryTypeOf(here, name, entry->d_type);
        // Regular files are returned whatever the search attributes are; directories need
        // ATTR_DIRECTORY, and other kinds are passed over.
        if (type.kind == EntryKind::Regular)
            return FoundEntry{name, ATTR_ARCHIVE, type.isSymbolicLink};
        if (type.kind == EntryKind::Directory && wantDirectories)
            return FoundEntry{name, ATTR_DIRECTORY, type.isSymbolicLink};
    }
    return std::nullopt;
}

int FileFinder::directoryFd() const
{
    return dir_ != nullptr ? ::dirfd(static_cast<DIR*>(dir_)) : -1;
}

bool plainFileExists(const std::string& path)
{
    const auto [directory, last] = splitLast(path);
    const auto findMatch = [&] {
        return FileFinder(directory.empty() ? "." : directory, last, ATTR_READONLY).next().has_value();
    };
    const auto isRegular = [&] {
        struct stat info {};
        // Directly under the root this builds "//name", which Linux resolves like "/name".
        return ::stat((directory.empty() ? last : directory + "/" + last).c_str(), &info) == 0 && S_ISREG(info.st_mode);
    };
    return foundByFindFirst(last, findMatch, isRegular);
}

bool plainFileExistsAt(int directoryFd, const std::string& name)
{
    const auto [directory, last] = splitLast(name);
    // A bare name uses the caller's descriptor itself. An absolute directory part makes openat
    // ignore directoryFd.
    const int here = directory.empty() ? directoryFd : openDirectoryAt(directoryFd, directory, Follow::Yes);
    if (here < 0)
        return false;
    const auto findMatch = [&] { return FileFinder(here, last, ATTR_READONLY).next().has_value(); };
    const auto isRegular = [&] {
        struct stat info {};
        return ::fstatat(here, last.c_str(), &info, 0) == 0 && S_ISREG(info.st_mode);
    };
    const bool exists = foundByFindFirst(last, findMatch, isRegular);
    // Closes only a descriptor opened above, and only after the check, since both lambdas use it;
    // the caller's stays open.
    if (here != directoryFd)
        ::close(here);
    return exists;
}

} // namespace qen
