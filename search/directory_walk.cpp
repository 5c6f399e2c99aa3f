#include "search/directory_walk.h"

#include "platform/dos_pattern.h"
#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace qen {

std::string startDirectory(const std::string& currentDir)
{
    std::string start = currentDir;
    while (!start.empty() && start.back() == '/')
        start.pop_back();
    return start + '/';
}

WalkDirectory::~WalkDirectory()
{
    if (fd_ >= 0)
        ::close(fd_);
}

namespace {

// A level holds the names of its files from its one enumeration only up to
// this many bytes; a larger directory is enumerated again for its files.
constexpr std::size_t heldNamesLimit = 256 * 1024;

// The levels above the one at hand keep their directories open up to this
// many; a deeper tree lets the shallower ones go and opens each again, by
// name from its parent, when the walk comes back to it. So the depth of a
// tree is limited neither by the length of its paths nor by the number of
// descriptors.
constexpr std::size_t openLevelsLimit = 64;

bool isDirectory(const FoundEntry& entry)
{
    return (entry.attributes & ATTR_DIRECTORY) != 0;
}

// A directory found in the enumeration that is gone, or no longer a
// directory, when the walk comes to it: it is no longer part of the tree.
bool changedSinceFound(int error)
{
    return error == ENOENT || error == ENOTDIR || error == ELOOP;
}

// One walk. Holds true: levels_ are the directories from the start down to
// the one at hand, each open or let go (then opened again by name from its
// parent when needed, and only if it is still the same directory); path_ is
// the path of the one at hand, with its trailing '/'. heldNames is used only
// by a level with no subdirectory, which walks no level below it, so one
// buffer serves all.
class Walk {
public:
    Walk(std::shared_ptr<const WalkDirectory> start, const std::string& pattern, const WalkedFileVisitor& visitor,
         const UnreadableDirectoryVisitor& unreadable)
        : path_(start->path()), pattern_(pattern), visitor_(visitor), unreadable_(unreadable)
    {
        levels_.push_back(Level{std::move(start), {}, path_.size()});
    }

    // Subdirectories and files come from one enumeration. A directory's
    // files are visited after its subdirectories, so a level that has any
    // enumerates its files again afterwards: a deep tree holds no file names
    // per level.
    void level()
    {
        std::vector<std::string> subdirectories;
        {
            const std::shared_ptr<const WalkDirectory> here = current();
            FileFinder finder(here->fd(), "*.*", ATTR_DIRECTORY);
            bool filesHeld = true;
            heldNames_.clear();
            while (const auto entry = finder.next()) {
                if (isDirectory(*entry)) {
                    if (!entry->isSymbolicLink) {
                        subdirectories.push_back(entry->name);
                        filesHeld = false;
                    }
                } else if (filesHeld && matchesDosPattern(entry->name, pattern_)) {
                    heldNames_.append(entry->name).push_back('\0');
                    filesHeld = heldNames_.size() <= heldNamesLimit;
                }
            }
            reportIfUnreadable(finder.error());
            if (filesHeld) {
                visitHeldFiles(here);
                return;
            }
        }
        for (const auto& name : subdirectories)
            if (!enter(name))
                return;
        visitFiles();
    }

    void visitFiles()
    {
        const std::shared_ptr<const WalkDirectory> here = current();
        if (!here)
            return;
        FileFinder finder(here->fd(), pattern_, 0);
        while (const auto entry = finder.next())
            visit(entry->name, here);
        reportIfUnreadable(finder.error());
    }

private:
    struct Level {
        std::shared_ptr<const WalkDirectory> directory; // empty while let go
        std::string name;                              // in the parent
        std::size_t pathLength = 0;
        dev_t device = 0;
        ino_t inode = 0;
    };

    // Walks the subdirectory name of the level at hand; false when the
    // level at hand cannot be reached again afterwards.
    bool enter(const std::string& name)
    {
        const std::shared_ptr<const WalkDirectory> here = current();
        if (!here)
            return false;
        const int fd = openDirectoryAt(here->fd(), name, true);
        const std::size_t directoryLength = path_.size();
        path_.append(name).push_back('/');
        if (fd < 0) {
            if (!changedSinceFound(errno))
                reportIfUnreadable(errno);
        } else {
            levels_.push_back(Level{std::make_shared<const WalkDirectory>(fd, path_), name, path_.size()});
            letShallowLevelsGo();
            level();
            levels_.pop_back();
        }
        path_.resize(directoryLength);
        return current() != nullptr;
    }

    void letShallowLevelsGo()
    {
        std::size_t open = 0;
        for (std::size_t index = levels_.size() - 1; index > 0; --index) {
            Level& level = levels_[index];
            if (!level.directory || ++open <= openLevelsLimit)
                continue;
            struct stat info {};
            if (::fstat(level.directory->fd(), &info) == 0) {
                level.device = info.st_dev;
                level.inode = info.st_ino;
                level.directory.reset();
            }
        }
    }

    // The level at hand, opened again if it had been let go; empty when it
    // is gone or another directory now has its name.
    std::shared_ptr<const WalkDirectory> current() { return reopened(levels_.size() - 1); }

    std::shared_ptr<const WalkDirectory> reopened(std::size_t index)
    {
        Level& level = levels_[index];
        if (level.directory || index == 0)
            return level.directory;
        const std::shared_ptr<const WalkDirectory> parent = reopened(index - 1);
        if (!parent)
            return nullptr;
        const int fd = openDirectoryAt(parent->fd(), level.name, true);
        struct stat info {};
        if (fd >= 0 && ::fstat(fd, &info) == 0 && info.st_dev == level.device && info.st_ino == level.inode) {
            level.directory = std::make_shared<const WalkDirectory>(fd, path_.substr(0, level.pathLength));
            return level.directory;
        }
        if (fd >= 0)
            ::close(fd);
        return nullptr;
    }

    void reportIfUnreadable(int error)
    {
        if (error != 0 && unreadable_)
            unreadable_(path_, error);
    }

    void visitHeldFiles(const std::shared_ptr<const WalkDirectory>& here)
    {
        for (std::size_t at = 0; at < heldNames_.size(); at += name_.size() + 1) {
            name_.assign(heldNames_.c_str() + at);
            visit(name_, here);
        }
    }

    void visit(const std::string& name, const std::shared_ptr<const WalkDirectory>& here)
    {
        const std::size_t directoryLength = path_.size();
        path_.append(name);
        visitor_(WalkedFile{path_, name, here->fd(), here});
        path_.resize(directoryLength);
    }

    std::vector<Level> levels_;
    std::string path_;
    const std::string& pattern_;
    const WalkedFileVisitor& visitor_;
    const UnreadableDirectoryVisitor& unreadable_;
    std::string heldNames_;
    std::string name_;
};

void walkFrom(int fd, const std::string& path, const std::string& pattern, bool recurse,
              const WalkedFileVisitor& visitor, const UnreadableDirectoryVisitor& unreadable)
{
    if (fd < 0) {
        if (unreadable)
            unreadable(path, errno);
        return;
    }
    Walk walk(std::make_shared<const WalkDirectory>(fd, path), pattern, visitor, unreadable);
    if (recurse)
        walk.level();
    else
        walk.visitFiles();
}

} // namespace

void walkDirectory(const std::string& path, const std::string& pattern, bool recurse, const WalkVisitor& visitor)
{
    walkDirectoryFiles(path, pattern, recurse, [&](const WalkedFile& file) { visitor(file.path); });
}

void walkDirectoryFiles(const std::string& path, const std::string& pattern, bool recurse,
                        const WalkedFileVisitor& visitor, const UnreadableDirectoryVisitor& unreadable)
{
    walkFrom(openDirectoryAt(AT_FDCWD, path, false), path, pattern, recurse, visitor, unreadable);
}

void walkOpenDirectoryFiles(int startFd, const std::string& startPath, const std::string& pattern, bool recurse,
                            const WalkedFileVisitor& visitor, const UnreadableDirectoryVisitor& unreadable)
{
    walkFrom(::fcntl(startFd, F_DUPFD_CLOEXEC, 0), startPath, pattern, recurse, visitor, unreadable);
}

} // namespace qen
