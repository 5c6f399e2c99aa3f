#include "search/search_engine.h"

#include "platform/ansi_text.h"
#include "platform/file_system.h"
#include "search/directory_walk.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace qen {

namespace {

// A directory as the walk names it, without its trailing '/' (the root
// stays "/").
std::string shownDirectory(const std::string& directory)
{
    if (directory.size() > 1 && directory.back() == '/')
        return directory.substr(0, directory.size() - 1);
    return directory;
}

} // namespace

std::vector<std::string> listingNamesIn(int directoryFd)
{
    std::vector<std::string> names;
    FileFinder finder(directoryFd, listingPattern, 0);
    while (const auto entry = finder.next())
        names.push_back(entry->name);
    std::stable_sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return lessByUpperAnsi(a, b); });
    return names;
}

std::string matchedTerm(std::string_view typed, bool matchCase)
{
    return matchCase ? std::string(typed) : upperAnsi(typed);
}

SearchEngine::SearchEngine(std::string_view term, bool matchCase)
    : term_(matchedTerm(term, matchCase)), scanner_(term_, matchCase)
{
}

void SearchEngine::reportUnreadable(const SearchSinks& sinks, const std::string& shown)
{
    // Something found as a listing that is not a regular file after all is
    // no listing, and nothing failed.
    if (sinks.failure && scanner_.error() != 0)
        sinks.failure(ReadFailure{ReadFailure::Kind::Listing, shown, scanner_.error()});
}

void SearchEngine::scanWalkedFile(const SearchSinks& sinks, int directoryFd, const std::string& name,
                                  const std::string& shown)
{
    switch (scanner_.scanAt(directoryFd, name)) {
    case ScanResult::Hit: sinks.hit(shown); break;
    case ScanResult::NoHit: break;
    case ScanResult::Unreadable: reportUnreadable(sinks, shown); break;
    }
}

void SearchEngine::searchListings(const std::string& directory, const std::vector<std::string>& names,
                                  const SearchSinks& sinks)
{
    const int fd = openDirectoryAt(AT_FDCWD, directory, false);
    if (fd < 0) {
        const std::string shown = shownDirectory(directory);
        if (sinks.failure)
            sinks.failure(ReadFailure{ReadFailure::Kind::Directory, shown, errno});
        return;
    }
    searchListings(fd, names, sinks);
    ::close(fd);
}

void SearchEngine::searchListings(int directoryFd, const std::vector<std::string>& names, const SearchSinks& sinks)
{
    for (const auto& name : names) {
        if (sinks.beforeFile)
            sinks.beforeFile(name);
        if (plainFileExistsAt(directoryFd, name))
            scanWalkedFile(sinks, directoryFd, name, name);
    }
}

void SearchEngine::searchTree(const std::string& startDir, const SearchSinks& sinks)
{
    const int fd = openDirectoryAt(AT_FDCWD, startDir, false);
    if (fd < 0) {
        const std::string shown = shownDirectory(startDir);
        if (sinks.failure)
            sinks.failure(ReadFailure{ReadFailure::Kind::Directory, shown, errno});
        return;
    }
    searchTree(fd, startDir, sinks);
    ::close(fd);
}

void SearchEngine::searchTree(int startFd, const std::string& startDir, const SearchSinks& sinks)
{
    const auto visitFile = [&](const WalkedFile& file) {
        if (sinks.beforeFile)
            sinks.beforeFile(file.path);
        scanWalkedFile(sinks, file.directoryFd, file.name, file.path);
    };
    const auto visitUnreadable = [&](const std::string& directory, int error) {
        const std::string shown = shownDirectory(directory);
        if (sinks.failure)
            sinks.failure(ReadFailure{ReadFailure::Kind::Directory, shown, error});
    };
    walkOpenDirectoryFiles(startFd, startDir, listingPattern, true, visitFile, visitUnreadable);
}

} // namespace qen
