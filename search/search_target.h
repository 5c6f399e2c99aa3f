#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qen {

// What one search searches. The directory stays the caller's: the search
// works on a copy of its descriptor.
struct SearchTarget {
    enum class Kind {
        // Every listing in the directory and below it; a hit is the
        // listing's path, beginning with startPath (absolute, ending in '/').
        Tree,
        // The listings named, relative to the directory or absolute. One
        // that fails the existence test (gone, hidden, not a regular file)
        // is passed over in silence; a hit is the name as given.
        Listings,
        // Files named whatever their names, without the existence test:
        // one that cannot be opened is a failure, and what is no regular
        // file is passed over.
        Files,
    };

    static SearchTarget tree(int startFd, std::string startPath)
    {
        return {Kind::Tree, startFd, std::move(startPath), {}};
    }
    static SearchTarget listings(int directoryFd, std::vector<std::string> names)
    {
        return {Kind::Listings, directoryFd, {}, std::move(names)};
    }
    static SearchTarget files(int directoryFd, std::vector<std::string> names)
    {
        return {Kind::Files, directoryFd, {}, std::move(names)};
    }

    Kind kind = Kind::Tree;
    int directoryFd = -1;
    std::string startPath;          // Tree
    std::vector<std::string> names; // Listings, Files
};

// The start of a tree's paths: currentDir (absolute) with exactly one
// trailing '/'.
std::string startDirectory(const std::string& currentDir);

} // namespace qen
