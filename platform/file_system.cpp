/*
 * Gives DOS-style drives, directory changes, listings and existence tests on top of POSIX
 * directory calls. The drive table is parsed into canonical roots, one drive becomes current, and
 * relative names are resolved against its stored directory as text, leaving the process's own
 * working directory alone. Both FileFinder and the list fills take an entry's kind from
 * entryTypeOf, so links are followed alike. The two existence tests share foundByFindFirst, which
 * runs a FileFinder for a wildcard name and a stat for a plain one.
 */
#include "platform/file_system.h"

#include "platform/dos_pattern.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace qen {

namespace {

std::string canonical(const std::string& path)
{
    // realpath resolves links and fails on a path that does not exist, so an empty result means
    // there is nothing usable there.
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr)
        return {};
    return resolved;
}

bool isDirectory(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isHiddenName(std::string_view name)
{
    return !name.empty() && name[0] == '.';
}

std::string joinPath(const std::string& directory, const std::string& name)
{
    // An empty directory leaves the name relative, and a directory that ends in a slash, such as
    // "/", gets no second one.
    if (directory.empty() || directory.back() == '/')
        return directory + name;
    return directory + "/" + name;
}

// Lexical normalisation of an absolute path: no ".", "..", or empty names.
std::string normalise(const std::string& path)
{
    // Works on the text alone, so ".." after a linked directory drops the link's name and does not
    // go to the parent of its target. "/srv/a/../b//." becomes "/srv/b", and ".." at the top is
    // ignored.
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string name = path.substr(start, end - start);
        if (name == "..") {
            if (!names.empty())
                names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        start = end + 1;
    }
    std::string result;
    for (const auto& name : names)
        result += "/" + name;
    return result.empty() ? "/" : result;
}

bool isInside(const std::string& path, const std::string& root)
{
    // The root "/" needs its own case: the test below expects a slash after the root, but in
    // "/srv" the character there is the "s".
    if (root == "/")
        return !path.empty() && path[0] == '/';
    // The slash after the prefix is what keeps "/srvx" out of the root "/srv".
    return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                            path[root.size()] == '/');
}

// Splits a name into the directory part (relative or absolute, may be empty)
// and its last component.
std::pair<std::string, std::string> splitLast(const std::string& name)
{
    // "/a" splits into "/" and "a". A name that ends in a slash has an empty last part, which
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
    // The hidden test is missing on this branch because FileFinder skips hidden names itself.
    if (hasWildcards(last))
        return findMatch();
    return !isHiddenName(last) && isRegular();
}

// Calls visit(entry, name) for every entry of directory; one that cannot be
// read has none.
template <typename Visit>
void forEachEntry(const std::string& directory, Visit visit)
{
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr)
        return;
    while (const dirent* entry = ::readdir(dir))
        visit(entryTypeOf(::dirfd(dir), entry->d_name, entry->d_type), std::string(entry->d_name));
    ::closedir(dir);
}

} // namespace

EntryType entryTypeOf(int directoryFd, const char* name, unsigned char direntType)
{
    // A type that readdir already gives saves a stat for that entry. Links and unknown types leave
    // the switch for the lookup below.
    switch (direntType) {
    case DT_REG: return {EntryKind::Regular, false};
    case DT_DIR: return {EntryKind::Directory, false};
    case DT_LNK:
    case DT_UNKNOWN: break;
    default: return {EntryKind::Other, false};
    }
    struct stat info {};
    bool link = direntType == DT_LNK;
    // An unknown type is first looked up without following, to learn whether the entry is itself a
    // link; the second lookup follows it to get the kind.
    if (!link)
        link = ::fstatat(directoryFd, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
    // A link whose target is gone fails here and counts as Other, so it is neither listed nor
    // found.
    if (::fstatat(directoryFd, name, &info, 0) != 0)
        return {EntryKind::Other, link};
    if (S_ISREG(info.st_mode))
        return {EntryKind::Regular, link};
    return {S_ISDIR(info.st_mode) ? EntryKind::Directory : EntryKind::Other, link};
}

int openDirectoryAt(int relativeTo, const std::string& path, bool noFollow)
{
    // O_DIRECTORY makes the open fail on anything but a directory, and O_CLOEXEC keeps the
    // descriptor from programs started later.
    return ::openat(relativeTo, path.c_str(),
                    O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK | (noFollow ? O_NOFOLLOW : 0));
}

std::vector<Drive> parseDriveTable(const std::string& setting)
{
    std::vector<Drive> drives;
    std::size_t start = 0;
    while (start < setting.size()) {
        std::size_t end = setting.find(',', start);
        if (end == std::string::npos)
            end = setting.size();
        const std::string item = setting.substr(start, end - start);
        start = end + 1;
        // The shortest item that passes is a letter, "=" and one character of path, so "C=" is
        // dropped.
        if (item.size() < 3 || item[1] != '=')
            continue;
        const char letter = item[0];
        if (!((letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z')))
            continue;
        // The root is stored in canonical form because the start directory is canonical too when
        // the two are compared; a root reached through a link would otherwise not match.
        const std::string root = canonical(item.substr(2));
        if (root.empty() || !isDirectory(root))
            continue;
        // Clearing bit 0x20 turns an ASCII letter into upper case: "d" is 0x64 and becomes 0x44,
        // "D".
        const char upper = static_cast<char>(letter & ~0x20);
        bool known = false;
        // When a letter occurs twice, the first valid entry keeps it.
        for (const auto& drive : drives)
            known = known || drive.letter == upper;
        if (!known)
            drives.push_back({upper, root, root});
    }
    // The table must not be empty, since the current drive is used as an index into it without a
    // check.
    if (drives.empty())
        drives.push_back({'C', "/", "/"});
    return drives;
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
    // fdopendir takes over the descriptor it is given and closedir later closes it, so the finder
    // works on a duplicate and the caller's stays open.
    dir_ = own >= 0 ? ::fdopendir(own) : nullptr;
    if (dir_ == nullptr) {
        // A negative descriptor reaches no system call, so its error is set by hand. Otherwise
        // errno is read before the close below can change it; that close is needed because a
        // failed fdopendir leaves the duplicate open.
        error_ = directoryFd >= 0 ? errno : EBADF;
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

// The finder moved from is left with a null stream, so its destructor closes nothing and its
// next() finds nothing.
FileFinder::FileFinder(FileFinder&& other) noexcept
    : dir_(std::exchange(other.dir_, nullptr)), error_(other.error_), directory_(std::move(other.directory_)),
      pattern_(std::move(other.pattern_)), attributes_(other.attributes_)
{
}

FileFinder& FileFinder::operator=(FileFinder&& other) noexcept
{
    // Without this test, moving a finder onto itself would close its stream and end the
    // enumeration.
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
    // Both patterns stand for every name, with or without a dot, so the matcher is not asked.
    const bool everyName = pattern_ == "*.*" || pattern_ == "*";
    for (;;) {
        // readdir returns null both at the end and on failure, and errno alone tells them apart,
        // so it is cleared before each call.
        errno = 0;
        const dirent* entry = ::readdir(static_cast<DIR*>(dir_));
        if (entry == nullptr) {
            error_ = errno;
            break;
        }
        const char* name = entry->d_name;
        // The hidden test also drops "." and "..".
        if (isHiddenName(name) || !(everyName || matchesDosPattern(name, pattern_)))
            continue;
        const EntryType type = entryTypeOf(here, name, entry->d_type);
        // Regular files are returned whatever the search attributes are; the directory bit adds
        // directories and takes nothing away.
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

FileSystem::FileSystem(std::vector<Drive> drives, const std::string& workingDirectory)
    : drives_(std::move(drives))
{
    if (drives_.empty())
        drives_.push_back({'C', "/", "/"});
    const std::string here = canonical(workingDirectory);
    std::size_t best = 0;
    bool found = false;
    for (std::size_t i = 0; i < drives_.size(); ++i) {
        if (here.empty() || !isInside(here, drives_[i].root))
            continue;
        // The longest root wins: with C=/ and D=/srv, a start in /srv/x selects D. Of equally long
        // roots the first is kept.
        if (!found || drives_[i].root.size() > drives_[best].root.size()) {
            best = i;
            found = true;
        }
    }
    current_ = static_cast<int>(best);
    if (found)
        drives_[best].currentDirectory = here;
}

FileSystem FileSystem::fromEnvironment()
{
    const char* setting = std::getenv("QEN_DRIVES");
    // A working directory without a name (removed, or outside the process's
    // root) holds no start: the program starts at its first drive's root.
    std::string working;
    // With a null buffer getcwd allocates the result, which is why it is freed below.
    if (char* here = ::getcwd(nullptr, 0)) {
        if (here[0] == '/')
            working = here;
        std::free(here);
    }
    // An unset variable must become an empty string, as a std::string cannot be built from a null
    // pointer.
    return FileSystem(parseDriveTable(setting != nullptr ? setting : ""), working);
}

char FileSystem::currentDriveLetter() const
{
    return drives_[current_].letter;
}

void FileSystem::selectDrive(int driveNumber)
{
    // Number 2 selects C. The directory then current is the one that drive had when it was last
    // used.
    for (std::size_t i = 0; i < drives_.size(); ++i)
        if (drives_[i].letter - 'A' == driveNumber)
            current_ = static_cast<int>(i);
}

int FileSystem::changeDirectory(const std::string& name)
{
    Drive& drive = drives_[current_];
    if (name.empty())
        return DOS_PATH_NOT_FOUND;
    // At the root "/" this gives two slashes in a row, which normalise removes.
    const std::string wanted = name[0] == '/' ? name : drive.currentDirectory + "/" + name;
    const std::string target = normalise(wanted);
    // The prefix test needs the normalised path: under the root /srv, "/srv/../etc" begins with
    // the root but comes out as "/etc" and is refused.
    if (!isInside(target, drive.root))
        return DOS_PATH_NOT_FOUND;
    if (!isDirectory(target))
        return DOS_PATH_NOT_FOUND;
    // Opening the directory tests that it can be read; the stream is closed at once because each
    // listing opens its own.
    DIR* probe = ::opendir(target.c_str());
    if (probe == nullptr)
        return DOS_ACCESS_DENIED;
    ::closedir(probe);
    // Listing needs the read permission, opening what the directory holds
    // the search permission too.
    if (::faccessat(AT_FDCWD, target.c_str(), X_OK, AT_EACCESS) != 0)
        return DOS_ACCESS_DENIED;
    drive.currentDirectory = target;
    return DOS_OK;
}

std::string FileSystem::currentDirectory() const
{
    return drives_[current_].currentDirectory;
}

bool FileSystem::atDriveRoot() const
{
    // Comparing text is enough when both are absolute paths without a trailing slash, as
    // changeDirectory stores them.
    return drives_[current_].currentDirectory == drives_[current_].root;
}

std::string FileSystem::absolutePath(const std::string& name) const
{
    // An absolute name is not normalised, so any ".." in it is left to the kernel. An empty name
    // gives the current directory with a slash at its end, which fileExists then reports as
    // absent.
    if (!name.empty() && name[0] == '/')
        return name;
    return joinPath(currentDirectory(), name);
}

std::vector<std::string> FileSystem::directoryEntries() const
{
    std::vector<std::string> entries;
    if (!atDriveRoot())
        entries.push_back("[..]");
    const std::string here = currentDirectory();
    forEachEntry(here, [&](const EntryType& type, const std::string& name) {
        if (!isHiddenName(name) && type.kind == EntryKind::Directory)
            entries.push_back("[" + name + "]");
    });
    return entries;
}

std::vector<std::string> FileSystem::driveEntries() const
{
    std::vector<std::string> entries;
    // Setting bit 0x20 gives the lower-case letter: "C" is 0x43 and becomes 0x63, so the entry
    // reads "[-c-]".
    for (const auto& drive : drives_)
        entries.push_back(std::string("[-") + static_cast<char>(drive.letter | 0x20) + "-]");
    return entries;
}

std::vector<std::string> FileSystem::fileEntries(const std::string& pattern) const
{
    std::vector<std::string> entries;
    const std::string here = currentDirectory();
    forEachEntry(here, [&](const EntryType& type, const std::string& name) {
        // There is no hidden test here, unlike in FileFinder, so a dot file that matches the
        // pattern is listed although fileExists denies it.
        if (matchesDosPattern(name, pattern) && type.kind == EntryKind::Regular)
            entries.push_back(name);
    });
    return entries;
}

bool FileSystem::fileExists(const std::string& name) const
{
    return plainFileExists(absolutePath(name));
}

bool plainFileExists(const std::string& path)
{
    const auto [directory, last] = splitLast(path);
    // opendir refuses an empty path, so a bare name is searched for in ".". ATTR_READONLY lacks
    // the directory bit, so a directory that matches does not count.
    const auto findMatch = [&] { return FileFinder(directory.empty() ? "." : directory, last, ATTR_READONLY).next().has_value(); };
    const auto isRegular = [&] {
        struct stat info {};
        return ::stat(joinPath(directory, last).c_str(), &info) == 0 && S_ISREG(info.st_mode);
    };
    return foundByFindFirst(last, findMatch, isRegular);
}

bool plainFileExistsAt(int directoryFd, const std::string& name)
{
    const auto [directory, last] = splitLast(name);
    // Both tests below work from one open directory. A bare name uses the caller's descriptor; for
    // "sub/a.txt" the part "sub" is opened first, links followed.
    const int here = directory.empty() ? directoryFd : openDirectoryAt(directoryFd, directory, false);
    if (here < 0)
        return false;
    const auto findMatch = [&] { return FileFinder(here, last, ATTR_READONLY).next().has_value(); };
    const auto isRegular = [&] {
        struct stat info {};
        return ::fstatat(here, last.c_str(), &info, 0) == 0 && S_ISREG(info.st_mode);
    };
    const bool exists = foundByFindFirst(last, findMatch, isRegular);
    // Only a descriptor opened here is closed. FileFinder worked on a duplicate, so it has not
    // closed this one.
    if (here != directoryFd)
        ::close(here);
    return exists;
}

} // namespace qen
