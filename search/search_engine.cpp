#include "search/search_engine.h"

#include "platform/ansi_text.h"
#include "platform/file_system.h"
#include "search/directory_walk.h"
#include "search/ordered_scans.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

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

// The directory a search starts in, open; -1, told to the failure sink,
// when it cannot be opened.
int openStartDirectory(const std::string& directory, const SearchSinks& sinks)
{
    const int fd = openDirectoryAt(AT_FDCWD, directory, false);
    if (fd < 0) {
        const int error = errno;
        if (sinks.failure)
            sinks.failure(ReadFailure{ReadFailure::Kind::Directory, shownDirectory(directory), error});
    }
    return fd;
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

SearchEngine::SearchEngine(SearchTerm term, LineChoice choice, unsigned threads)
    : term_(std::move(term)), choice_(choice), threads_(threads < 1 ? 1 : threads)
{
}

SearchEngine::SearchEngine(std::string_view term, bool matchCase, unsigned threads)
    : SearchEngine(SearchTerm(term, matchCase ? CaseMode::Match : CaseMode::Ignore), {}, threads)
{
}

void SearchEngine::searchListings(const std::string& directory, const std::vector<std::string>& names,
                                  const SearchSinks& sinks)
{
    const int fd = openStartDirectory(directory, sinks);
    if (fd < 0)
        return;
    searchListings(fd, names, sinks);
    ::close(fd);
}

void SearchEngine::searchListings(int directoryFd, const std::vector<std::string>& names, const SearchSinks& sinks)
{
    searchNamed(directoryFd, names, sinks, ExistenceTest::Made);
}

void SearchEngine::searchFiles(int directoryFd, const std::vector<std::string>& names, const SearchSinks& sinks)
{
    searchNamed(directoryFd, names, sinks, ExistenceTest::Skipped);
}

void SearchEngine::searchNamed(int directoryFd, const std::vector<std::string>& names, const SearchSinks& sinks,
                               ExistenceTest test)
{
    // Hits are the names as given: the directory is named by nothing.
    const auto directory = std::make_shared<const WalkDirectory>(::fcntl(directoryFd, F_DUPFD_CLOEXEC, 0), "");
    OrderedScans scans(term_, choice_, threads_, sinks);
    for (const auto& name : names) {
        if (stopped_)
            break;
        if (sinks.beforeFile)
            sinks.beforeFile(name);
        if (test == ExistenceTest::Skipped || plainFileExistsAt(directoryFd, name))
            scans.addListing(directory, name);
    }
    scans.finish();
}

void SearchEngine::searchTree(const std::string& startDir, const SearchSinks& sinks)
{
    const int fd = openStartDirectory(startDir, sinks);
    if (fd < 0)
        return;
    searchTree(fd, startDir, sinks);
    ::close(fd);
}

void SearchEngine::searchTree(int startFd, const std::string& startDir, const SearchSinks& sinks)
{
    OrderedScans scans(term_, choice_, threads_, sinks);
    const auto visitFile = [&](const WalkedFile& file) {
        if (stopped_)
            return;
        if (sinks.beforeFile)
            sinks.beforeFile(file.path);
        scans.addListing(file.directory, file.name);
    };
    const auto visitUnreadable = [&](const std::string& directory, int error) {
        scans.addUnreadableDirectory(shownDirectory(directory), error);
    };
    walkOpenDirectoryFiles(startFd, startDir, listingPattern, true, visitFile, visitUnreadable);
    scans.finish();
}

} // namespace qen
