#include "cli/search_command.h"

#include "cli/command_line.h"
#include "cli/hit_lines.h"
#include "cli/hit_list.h"
#include "cli/search_directory.h"
#include "cli/search_output.h"
#include "cli/system_error_text.h"
#include "search/directory_walk.h"
#include "search/search_engine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace qen {

namespace {

const char* const programName = "qen-suche: ";

// As many threads as the machine has cores, but no more than 8: beyond
// that the file system, not the scanning, sets the pace.
unsigned threadsFor(const SearchRequest& request)
{
    if (request.threads > 0)
        return request.threads;
    return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}

void complain(std::ostream& err, const std::string& what, int error)
{
    err << programName << what << ": " << systemErrorText(error) << "\n";
}

// Output that failed ends the run with status 2, unless the reader only quit
// early: it has read all it wants, and that is no one's fault.
int statusAfterOutput(OutputStream& out, std::ostream& err, int status)
{
    if (out.flush() || out.readerQuit())
        return status;
    err << programName << "Fehler beim Schreiben: " << systemErrorText(out.error()) << "\n";
    return EXIT_ERROR;
}

// One call's search of its places, one after the other, with what they
// leave: the status so far and what the output wrote.
class PlaceSearch {
public:
    PlaceSearch(const SearchRequest& request, OutputStream& out, std::ostream& err)
        : request_(request), out_(out), err_(err),
          engine_(SearchTerm(request.term, request.ignoreCase ? CaseMode::Ignore : CaseMode::Match,
                             request.wholeWord ? TermExtent::WholeWord : TermExtent::Anywhere),
                  LineChoice{request.maxCount, request.linesBefore, request.linesAfter}, threadsFor(request)),
          output_{request, ::isatty(STDOUT_FILENO) == 1}
    {
    }

    // Searches place, a directory or a file, and writes its hits.
    void search(const std::string& place)
    {
        struct stat info {};
        if (::stat(place.c_str(), &info) != 0) {
            fail(place, errno);
            return;
        }
        if (S_ISDIR(info.st_mode))
            searchDirectory(place);
        else
            searchFile(place);
    }

    bool stopped() const { return engine_.stopped(); }

    int finish(std::uint64_t elapsedNanoseconds)
    {
        if (quietHit_)
            status_ = EXIT_HITS;
        else if (progress_.hits == 0 && status_ != EXIT_ERROR)
            status_ = EXIT_NO_HITS;
        // A call whose places were all missing has no count to tell.
        if (placesSearched_ > 0)
            writeSearchEnd(output_, progress_, searched_, elapsedNanoseconds, out_);
        return statusAfterOutput(out_, err_, status_);
    }

private:
    void fail(const std::string& what, int error)
    {
        if (!request_.noMessages)
            complain(err_, what, error);
        status_ = EXIT_ERROR;
    }

    // What the engine hands over goes into hits, each named with prefix
    // before it, and lines; -q stops at the first hit.
    SearchSinks sinksInto(HitList& hits, HitLines& lines, const std::string& prefix)
    {
        SearchSinks sinks;
        const auto add = [&hits, prefix](const std::string& hit) {
            if (prefix.empty())
                hits.add(hit);
            else
                hits.add(prefix + hit);
        };
        sinks.hit = [this, add](const std::string& hit) {
            add(hit);
            if (request_.quiet) {
                quietHit_ = true;
                engine_.stop();
            }
        };
        if (request_.lines && !request_.quiet)
            sinks.hitLines = [add, &lines](const std::string& hit, const MatchedLines& matched) {
                add(hit);
                lines.add(matched);
            };
        sinks.beforeFile = [this](const std::string&) { ++searched_; };
        // What could not be read is named, the search goes on, and the run
        // ends with status 2 even when it found something, as grep does.
        sinks.failure = [this](const ReadFailure& failure) { fail(failure.path, failure.error); };
        return sinks;
    }

    void searchDirectory(const std::string& place)
    {
        std::string complaint;
        const auto directory = SearchDirectory::open(place, complaint);
        if (!directory) {
            err_ << programName << complaint << "\n";
            status_ = EXIT_ERROR;
            return;
        }
        // Several places name their hits after the place, as grep does.
        const bool named = request_.places.size() > 1 && !request_.subdirectories;
        const std::string prefix = !named ? std::string() : place.ends_with('/') ? place : place + "/";
        const std::string walkStart = startDirectory(directory->path());
        HitList hits(request_.subdirectories ? walkStart : prefix);
        HitLines lines;
        const SearchSinks sinks = sinksInto(hits, lines, prefix);
        ++placesSearched_;
        if (request_.subdirectories)
            engine_.searchTree(directory->fd(), walkStart, sinks);
        else
            engine_.searchListings(directory->fd(), listingNamesIn(directory->fd()), sinks);
        restoreWorkingDirectory();
        writeSearchResult(output_, hits, lines, out_, progress_);
    }

    // A file named is searched itself, whatever its name; its hit is named
    // as it was given.
    void searchFile(const std::string& place)
    {
        ++placesSearched_;
        HitList hits;
        HitLines lines;
        engine_.searchFiles(startDirectoryFd_, {place}, sinksInto(hits, lines, {}));
        writeSearchResult(output_, hits, lines, out_, progress_);
    }

    // Places given as relative paths are relative to where the call began,
    // though searching a directory enters it. Where that cannot be opened,
    // a relative path names nothing, as after a failed cd.
    void restoreWorkingDirectory()
    {
        if (startDirectoryFd_ >= 0 && ::fchdir(startDirectoryFd_) != 0)
            startDirectoryFd_ = -1;
    }

    const SearchRequest& request_;
    OutputStream& out_;
    std::ostream& err_;
    SearchEngine engine_;
    SearchOutput output_;
    OutputProgress progress_;
    int status_ = EXIT_HITS;
    bool quietHit_ = false;
    std::uint64_t searched_ = 0; // listings
    int placesSearched_ = 0;
    int startDirectoryFd_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);

public:
    ~PlaceSearch()
    {
        if (startDirectoryFd_ >= 0)
            ::close(startDirectoryFd_);
    }
};

} // namespace

int runSearchCommand(const std::vector<std::string>& arguments, OutputStream& out, std::ostream& err,
                     const std::string& version)
{
    const auto started = std::chrono::steady_clock::now();
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    if (!parsed.request) {
        err << programName << parsed.error << "\n" << programName << "Aufruf und Optionen: qen-suche --help\n";
        return EXIT_ERROR;
    }
    const SearchRequest& request = *parsed.request;
    if (request.help) {
        out.write(usageText());
        return statusAfterOutput(out, err, EXIT_SUCCESS);
    }
    if (request.version) {
        out.write("qen-suche " + version + "\n"
                  "Copyright (c) Qen-Suchmaschine developers\n"
                  "Lizenz: MIT\n");
        return statusAfterOutput(out, err, EXIT_SUCCESS);
    }
    if (request.term.empty()) {
        err << programName << "Nach NICHTS suche ich nicht!\n";
        return EXIT_ERROR;
    }
    PlaceSearch search(request, out, err);
    for (const std::string& place : request.places) {
        if (search.stopped())
            break;
        search.search(place);
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - started);
    return search.finish(static_cast<std::uint64_t>(elapsed.count()));
}

} // namespace qen
