#pragma once
// The subdirectory walk: which directories it enters, which files it hands
// on, and in which order. It knows nothing of windows; the visitor scans.
//
// Every directory is opened relative to its parent's open descriptor and
// every file is handed on with the directory that holds it, so the kernel
// resolves one name at a time and no length of path limits the walk. Paths
// are built for the visitor's output only.

#include <functional>
#include <memory>
#include <string>

namespace qen {

// Told of every file of the walk, in walk order, with its full path.
using WalkVisitor = std::function<void(const std::string& path)>;

// A directory of the walk, open; closed when the last holder lets it go, so
// that whoever holds it can still open the files found in it.
class WalkDirectory {
public:
    WalkDirectory(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~WalkDirectory();
    WalkDirectory(const WalkDirectory&) = delete;
    WalkDirectory& operator=(const WalkDirectory&) = delete;

    int fd() const { return fd_; }
    // The directory's path with its trailing '/'.
    const std::string& path() const { return path_; }

private:
    int fd_;
    std::string path_;
};

// One file of the walk. Holds true while the visitor runs: path is the full
// path, name its last component, and directory the open directory that
// holds it (directoryFd its descriptor), so that the file can be opened by
// name alone (FileReader::openFoundAt, ListingScanner::scanAt). A visitor
// that keeps directory can open the file later.
struct WalkedFile {
    const std::string& path;
    const std::string& name;
    int directoryFd;
    const std::shared_ptr<const WalkDirectory>& directory;
};
using WalkedFileVisitor = std::function<void(const WalkedFile& file)>;

// Told of a directory that could not be opened or read to its end, with its
// path (with its trailing '/') and the errno.
using UnreadableDirectoryVisitor = std::function<void(const std::string& directory, int error)>;

// The walk's start: currentDir (absolute) with exactly one trailing '/'.
std::string startDirectory(const std::string& currentDir);

// path ends with '/'. Depth-first: first every subdirectory (when recurse),
// each with everything below it, then the directory's own files that match
// pattern, both in file-system order. Never enters a name starting with '.'
// nor a symbolic link to a directory, so it stays below path and cannot
// loop; no depth limit. A directory that cannot be read yields nothing.
void walkDirectory(const std::string& path, const std::string& pattern, bool recurse, const WalkVisitor& visitor);

// The same walk, in the same order, telling the visitor where each file can
// be opened without resolving its path again, and unreadable (when given) of
// each directory that yielded nothing or less than it holds.
void walkDirectoryFiles(const std::string& path, const std::string& pattern, bool recurse,
                        const WalkedFileVisitor& visitor, const UnreadableDirectoryVisitor& unreadable = {});

// The same from a start directory that the caller has open (startFd stays
// the caller's) and names startPath (ending with '/').
void walkOpenDirectoryFiles(int startFd, const std::string& startPath, const std::string& pattern, bool recurse,
                            const WalkedFileVisitor& visitor, const UnreadableDirectoryVisitor& unreadable = {});

} // namespace qen
