#include "search/search_engine.h"

#include "platform/ansi_text.h"
#include "platform/file_system.h"
#include "search/directory_walk.h"

namespace qen {

namespace {

std::string pathIn(const std::string& directory, const std::string& name)
{
    if (!name.empty() && name[0] == '/')
        return name;
    if (directory.empty() || directory.back() == '/')
        return directory + name;
    return directory + '/' + name;
}

// A directory as the walk names it, without its trailing '/' (the root
// stays "/").
std::string shownDirectory(const std::string& directory)
{
    if (directory.size() > 1 && directory.back() == '/')
        return directory.substr(0, directory.size() - 1);
    return directory;
}

} // namespace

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

void SearchEngine::searchListings(const std::string& directory, const std::vector<std::string>& names,
                                  const SearchSinks& sinks)
{
    for (const auto& name : names) {
        if (sinks.beforeFile)
            sinks.beforeFile(name);
        const std::string path = pathIn(directory, name);
        if (!plainFileExists(path))
            continue;
        switch (scanner_.scan(path)) {
        case ScanResult::Hit: sinks.hit(name); break;
        case ScanResult::NoHit: break;
        case ScanResult::Unreadable: reportUnreadable(sinks, name); break;
        }
    }
}

void SearchEngine::searchTree(const std::string& startDir, const SearchSinks& sinks)
{
    const auto visitFile = [&](const WalkedFile& file) {
        if (sinks.beforeFile)
            sinks.beforeFile(file.path);
        switch (scanner_.scanAt(file.directoryFd, file.name)) {
        case ScanResult::Hit: sinks.hit(file.path); break;
        case ScanResult::NoHit: break;
        case ScanResult::Unreadable: reportUnreadable(sinks, file.path); break;
        }
    };
    const auto visitUnreadable = [&](const std::string& directory, int error) {
        const std::string shown = shownDirectory(directory);
        if (sinks.failure)
            sinks.failure(ReadFailure{ReadFailure::Kind::Directory, shown, error});
    };
    walkDirectoryFiles(startDir, listingPattern, true, visitFile, visitUnreadable);
}

} // namespace qen
