#pragma once
// The subdirectory walk: which directories it enters, which files it hands
// on, and in which order. It knows nothing of windows; the visitor scans.

#include <functional>
#include <string>

namespace qen {

// Told of every file of the walk, in walk order, with its full path.
using WalkVisitor = std::function<void(const std::string& path)>;

// One file of the walk. Holds true while the visitor runs: path is the full
// path, name its last component, and directoryFd the directory that holds
// it, open, so that the file can be opened by name alone
// (FileReader::openFoundAt, ListingScanner::scanAt).
struct WalkedFile {
    const std::string& path;
    const std::string& name;
    int directoryFd;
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

} // namespace qen
