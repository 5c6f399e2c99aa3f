#pragma once
// The one search of both programs: a flat search over named listings, or a
// walk over a tree, whose hits go to a sink that the caller gives. It knows
// nothing of windows or terminals; the window's run and qen-suche are the
// two callers, and each decides what a hit, a failure and the pause before a
// file mean to it.


#include "search/listing_lines.h"
#include "search/search_term.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qen {

// The listings that a search looks at, by DOS rules, so in any letter case.
inline constexpr const char* listingPattern = "*.LST";

// Something the search could not read and passed over.
struct ReadFailure {
    enum class Kind { Listing, Directory };
    Kind kind;
    // As the caller would show it: a listing as its hit would read, a
    // directory as the walk names it, without a trailing '/'.
    const std::string& path;
    int error; // errno
};

// What the caller gives a search. hit is called for each listing that has a
// line with the term, in the order of the search; beforeFile, when given,
// before each listing is scanned (on several threads: handed on to be
// scanned), with its name or path; failure, when given, for each listing or
// directory that could not be read, in its place in that order. Without
// failure such things are passed over in silence. All three are called on
// the thread that runs the search.
struct SearchSinks {
    std::function<void(const std::string& hit)> hit;
    // When given, in place of hit: each hit with its lines that hold the
    // term, for which every listing is read to its end (listing_lines.h). A
    // listing that cannot be read to its end is then a failure.
    std::function<void(const std::string& hit, const MatchedLines& lines)> hitLines;
    std::function<void(const std::string& listing)> beforeFile;
    std::function<void(const ReadFailure& failure)> failure;
};

// The listings of the directory open as directoryFd in the order of the
// main window's listings list: their upperAnsi forms compared byte by byte,
// equal ones in the order the directory gives them. Hidden ones, which no
// search scans, are left out.
std::vector<std::string> listingNamesIn(int directoryFd);

// One search for one term (search_term.h). With threads above 1 the
// listings are scanned on that many threads; the sinks are still called on
// the calling thread, in the order of a search on one thread. choice says
// which lines of a hit hitLines is given.
class SearchEngine {
public:
    SearchEngine(SearchTerm term, LineChoice choice, unsigned threads = 1);
    // The term as typed (or as already matched: upper-casing an upper-cased
    // term changes nothing).
    SearchEngine(std::string_view term, bool matchCase, unsigned threads = 1);

    const SearchTerm& term() const { return term_; }

    // Called from a sink: no listing after the one at hand is scanned.
    void stop() { stopped_ = true; }
    bool stopped() const { return stopped_; }

    // The listings named in names, in that order; a name is relative to
    // directory (or absolute). A name that fails the existence test (gone,
    // hidden, not a regular file) is passed over in silence. A hit is the
    // name as given.
    void searchListings(const std::string& directory, const std::vector<std::string>& names,
                        const SearchSinks& sinks);
    // The same in the directory open as directoryFd, which stays the caller's.
    void searchListings(int directoryFd, const std::vector<std::string>& names, const SearchSinks& sinks);
    // The files named, relative to directoryFd, whatever their names and
    // without the existence test: one that cannot be opened or read is a
    // failure; what is no regular file is passed over.
    void searchFiles(int directoryFd, const std::vector<std::string>& names, const SearchSinks& sinks);

    // Every listing in startDir (absolute, ending in '/') and below it, in
    // walk order (directory_walk.h). A hit is the listing's path.
    void searchTree(const std::string& startDir, const SearchSinks& sinks);
    // The same from the directory open as startFd (it stays the caller's),
    // whose path startDir names.
    void searchTree(int startFd, const std::string& startDir, const SearchSinks& sinks);

private:
    enum class ExistenceTest { Made, Skipped };
    void searchNamed(int directoryFd, const std::vector<std::string>& names, const SearchSinks& sinks,
                     ExistenceTest test);

    SearchTerm term_;
    LineChoice choice_;
    unsigned threads_;
    bool stopped_ = false;
};

} // namespace qen
