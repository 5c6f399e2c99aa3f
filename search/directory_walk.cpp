#include "search/directory_walk.h"

#include "platform/dos_pattern.h"
#include "platform/file_system.h"

#include <vector>

namespace qen {

std::string startDirectory(const std::string& currentDir)
{
    std::string start = currentDir;
    while (!start.empty() && start.back() == '/')
        start.pop_back();
    return start + '/';
}

namespace {

// A level holds the names of its files from its one enumeration only up to
// this many bytes; a larger directory is enumerated again for its files.
constexpr std::size_t heldNamesLimit = 256 * 1024;

bool isDirectory(const FoundEntry& entry)
{
    return (entry.attributes & ATTR_DIRECTORY) != 0;
}

// One walk. Holds true: path is the directory of the level at hand, with
// its trailing '/'; each level appends names to it and cuts them off again,
// so no path is built anew per file. heldNames is used only by a level with
// no subdirectory, which walks no level below it, so one buffer serves all.
class Walk {
public:
    Walk(const std::string& start, const std::string& pattern, const WalkedFileVisitor& visitor,
         const UnreadableDirectoryVisitor& unreadable)
        : path_(start), pattern_(pattern), visitor_(visitor), unreadable_(unreadable)
    {
    }

    // Subdirectories and files come from one enumeration. A directory's
    // files are visited after its subdirectories, so a level that has any
    // lets its enumeration go and enumerates its files again afterwards:
    // a deep tree holds no open directory and no file names per level.
    void level()
    {
        std::vector<std::string> subdirectories;
        {
            FileFinder finder(path_, "*.*", ATTR_DIRECTORY);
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
            reportIfUnreadable(finder);
            if (filesHeld) {
                visitHeldFiles(finder.directoryFd());
                return;
            }
        }
        const std::size_t directoryLength = path_.size();
        for (const auto& name : subdirectories) {
            path_.append(name).push_back('/');
            level();
            path_.resize(directoryLength);
        }
        visitFiles();
    }

    void visitFiles()
    {
        FileFinder finder(path_, pattern_, 0);
        while (const auto entry = finder.next())
            visit(entry->name, finder.directoryFd());
        reportIfUnreadable(finder);
    }

private:
    void reportIfUnreadable(const FileFinder& finder)
    {
        if (finder.error() != 0 && unreadable_)
            unreadable_(path_, finder.error());
    }

    void visitHeldFiles(int directoryFd)
    {
        for (std::size_t at = 0; at < heldNames_.size(); at += name_.size() + 1) {
            name_.assign(heldNames_.c_str() + at);
            visit(name_, directoryFd);
        }
    }

    void visit(const std::string& name, int directoryFd)
    {
        const std::size_t directoryLength = path_.size();
        path_.append(name);
        visitor_(WalkedFile{path_, name, directoryFd});
        path_.resize(directoryLength);
    }

    std::string path_;
    const std::string& pattern_;
    const WalkedFileVisitor& visitor_;
    const UnreadableDirectoryVisitor& unreadable_;
    std::string heldNames_;
    std::string name_;
};

} // namespace

void walkDirectory(const std::string& path, const std::string& pattern, bool recurse, const WalkVisitor& visitor)
{
    walkDirectoryFiles(path, pattern, recurse, [&](const WalkedFile& file) { visitor(file.path); });
}

void walkDirectoryFiles(const std::string& path, const std::string& pattern, bool recurse,
                        const WalkedFileVisitor& visitor, const UnreadableDirectoryVisitor& unreadable)
{
    Walk walk(path, pattern, visitor, unreadable);
    if (recurse)
        walk.level();
    else
        walk.visitFiles();
}

} // namespace qen
