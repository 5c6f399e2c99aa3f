#include "cli/search_command.h"

#include "cli/catalogue.h"
#include "cli/command_line.h"
#include "cli/message_prefix.h"
#include "cli/process_end.h"
#include "cli/reader_watch.h"
#include "cli/search_directory.h"
#include "cli/search_output.h"
#include "cli/standard_input.h"
#include "cli/system_error_text.h"
#include "cli/term_list.h"
#include "search/directory_walk.h"
#include "search/search_engine.h"
#include "search/search_term.h"
#include "system/text_arguments.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <optional>
#include <utility>

namespace qen {

namespace {

unsigned threadsFor(const SearchRequest& request)
{
    return request.threads > 0 ? request.threads : defaultSearchThreads();
}

// Output that failed ends the run with status 2, unless the reader only quit
// early: it has read all it wants, and that is no one's fault.
int statusAfterOutput(OutputStream& out, std::ostream& err, int status)
{
    if (out.flush() || out.readerQuit())
        return status;
    err << messagePrefix
        << withArguments(cliText("qen-suche", "Fehler beim Schreiben: %1"), {systemErrorText(out.error())}) << "\n";
    return EXIT_ERROR;
}

// The places of one call, searched one after the other into one output.
class PlaceSearch {
public:
    PlaceSearch(const SearchRequest& request, std::shared_ptr<const Matcher> matcher, OutputStream& out,
                std::ostream& err)
        : request_(request), err_(err), output_(request, ::isatty(STDOUT_FILENO) == 1, out, err),
          matcher_(std::move(matcher)), listings_(request.globs),
          startDirectoryFd_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
    }
    ~PlaceSearch()
    {
        if (startDirectoryFd_ >= 0)
            ::close(startDirectoryFd_);
    }
    PlaceSearch(const PlaceSearch&) = delete;
    PlaceSearch& operator=(const PlaceSearch&) = delete;

    // Searches place, a directory, a file or standard input, and writes its
    // hits; false once no more places are to be searched.
    bool search(const std::string& place)
    {
        if (place == "-") {
            searchStandardInput();
            return !outOfMemory_ && !output_.quietHit();
        }
        struct stat info {};
        if (::stat(place.c_str(), &info) != 0) {
            complain(place, systemErrorText(errno));
            return true;
        }
        if (S_ISDIR(info.st_mode))
            searchDirectory(place);
        else if (S_ISREG(info.st_mode))
            searchFile(place);
        else
            complain(place, cliText("qen-suche", "weder Verzeichnis noch Listing (keine reguläre Datei)"));
        return !outOfMemory_ && !output_.quietHit();
    }

    // The status the call ends with if it ends now; from any thread.
    int status() const
    {
        if (outOfMemory_)
            return EXIT_ERROR;
        if (!output_.quietHit() && (failed_ || output_.anythingUnread()))
            return EXIT_ERROR;
        return output_.anyHit() ? EXIT_HITS : EXIT_NO_HITS;
    }

    int finish(std::uint64_t elapsedNanoseconds, OutputStream& out)
    {
        if (outOfMemory_) {
            err_ << messagePrefix << cliText("qen-suche", "zu wenig Speicher") << "\n";
            return EXIT_ERROR;
        }
        // A call whose places were all missing has no count to tell.
        if (placesSearched_ > 0)
            output_.finish(elapsedNanoseconds);
        return statusAfterOutput(out, err_, status());
    }

private:
    void complain(const std::string& what, const std::string& why)
    {
        if (!request_.noMessages)
            err_ << messagePrefix << what << ": " << why << "\n";
        failed_ = true;
    }

    SearchSettings settings()
    {
        SearchSettings settings{matcher_, threadsFor(request_), {}};
        settings.listings = listings_;
        // Quiet, no line is wanted: the first hit ends the search.
        if (request_.lines() && !request_.quiet) {
            settings.formatters = output_.lineFormatters();
            settings.lines = LineChoice{request_.maxCount, request_.linesBefore, request_.linesAfter,
                                        request_.physicalLines()};
        }
        return settings;
    }

    void run(SearchTarget target)
    {
        ++placesSearched_;
        // No matching line is wanted: nothing is read.
        if (request_.maxCount == 0u)
            return;
        SearchRun run(settings(), std::move(target), output_);
        run.work();
        if (run.outOfMemory())
            outOfMemory_ = true;
    }

    void searchDirectory(const std::string& place)
    {
        std::string complaint;
        const auto directory = SearchDirectory::open(place, complaint);
        if (!directory) {
            err_ << messagePrefix << complaint << "\n";
            failed_ = true;
            return;
        }
        // A place named names its hits, as grep and rg name them; -r names
        // them by their absolute paths.
        const bool named = request_.placesGiven && !request_.subdirectories;
        output_.namePlace({!named ? std::string() : place.ends_with('/') ? place : place + "/", {}});
        if (request_.subdirectories) {
            run(SearchTarget::tree(directory->fd(), startDirectory(directory->path())));
        } else {
            // A directory listed only part of the way is named, as the walk
            // names one; what it did list is searched.
            ListingNames listed = listingNamesIn(directory->fd(), listings_);
            if (listed.error != 0)
                output_.failure(
                    ReadFailure{ReadFailure::Kind::Directory, named ? place : directory->path(), listed.error});
            run(SearchTarget::listings(directory->fd(), std::move(listed.names)));
        }
        restoreWorkingDirectory();
    }

    // A file named is searched itself, whatever its name; its hit is named
    // as it was given.
    void searchFile(const std::string& place)
    {
        output_.namePlace({});
        run(SearchTarget::files(startDirectoryFd_, {place}));
    }

    // Standard input is searched as one listing of its own name. What is no
    // regular file (a pipe, a terminal) is read to its end into memory
    // first, where the engine can read it as it reads any listing.
    void searchStandardInput()
    {
        StandardInputCopy input;
        if (const int error = input.make(); error != 0) {
            complain(standardInputName, systemErrorText(error));
            return;
        }
        output_.namePlace({{}, standardInputName});
        run(SearchTarget::files(startDirectoryFd_, {input.path()}));
    }

    // Places given as relative paths are relative to where the call began,
    // though searching a directory enters it. Where that cannot be opened,
    // a relative path names nothing, as after a failed cd.
    void restoreWorkingDirectory()
    {
        if (startDirectoryFd_ >= 0 && ::fchdir(startDirectoryFd_) != 0) {
            ::close(startDirectoryFd_);
            startDirectoryFd_ = -1;
        }
    }

    const SearchRequest& request_;
    std::ostream& err_;
    SearchOutput output_;
    const std::shared_ptr<const Matcher> matcher_;
    const ListingNameRule listings_;
    int startDirectoryFd_;
    int placesSearched_ = 0;
    // Read by the watch of the reader too.
    std::atomic<bool> failed_{false};
    std::atomic<bool> outOfMemory_{false};
};

// The terms of the call, those of files (-f) read in their places; empty
// after a complaint.
std::vector<std::string> termsOf(const SearchRequest& request, std::ostream& err)
{
    std::vector<std::string> terms;
    for (const TermSource& source : request.terms) {
        if (!source.fromFile) {
            terms.push_back(source.text);
            continue;
        }
        const TermFile file = readTermFile(source.text);
        if (file.error != 0) {
            err << messagePrefix << source.text << ": " << systemErrorText(file.error) << "\n";
            return {};
        }
        if (file.terms.empty()) {
            err << messagePrefix << source.text << ": "
                << cliText("qen-suche", "kein Suchbegriff in der Datei (nur leere Zeilen)") << "\n";
            return {};
        }
        terms.insert(terms.end(), file.terms.begin(), file.terms.end());
    }
    for (const std::string& term : terms) {
        if (term.empty()) {
            err << messagePrefix << cliText("qen-suche", "Nach NICHTS suche ich nicht!") << "\n";
            return {};
        }
    }
    return terms;
}

CaseMode caseModeOf(const SearchRequest& request, const std::vector<std::string>& terms)
{
    if (request.ignoreCase)
        return CaseMode::Ignore;
    if (request.smartCase && !hasCapitalLetter(terms, request.patterns))
        return CaseMode::Ignore;
    return CaseMode::Match;
}

} // namespace

int runSearchCommand(const std::vector<std::string>& arguments, OutputStream& out, std::ostream& err,
                     const std::string& version)
{
    const auto started = std::chrono::steady_clock::now();
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    if (!parsed.request) {
        err << messagePrefix << parsed.error << "\n"
            << messagePrefix << cliText("qen-suche", "Aufruf und Optionen: qen-suche --help") << "\n";
        return EXIT_ERROR;
    }
    const SearchRequest& request = *parsed.request;
    if (request.help) {
        out.write(usageText());
        return statusAfterOutput(out, err, EXIT_SUCCESS);
    }
    if (request.version) {
        // clang-format off
        out.write("qen-suche " + version + "\n"
                  "Copyright (c) Qen-Suchmaschine developers\n"
                  + cliText("qen-suche", "Lizenz: MIT") + "\n");
        // clang-format on
        return statusAfterOutput(out, err, EXIT_SUCCESS);
    }
    const std::vector<std::string> terms = termsOf(request, err);
    if (terms.empty())
        return EXIT_ERROR;
    MatchRequest asked;
    asked.terms = terms;
    asked.syntax = request.patterns ? TermSyntax::Pattern : TermSyntax::Fixed;
    asked.caseMode = caseModeOf(request, terms);
    asked.extent = request.wholeWord ? TermExtent::WholeWord : TermExtent::Anywhere;
    asked.wanted = request.allTerms ? TermsWanted::All : TermsWanted::Any;
    // A pattern RE2 refuses is told before anything is searched.
    BuiltMatcher built = buildMatcher(asked);
    if (built.error) {
        err << messagePrefix
            << withArguments(cliText("qen-suche", "Ausdruck \"%1\" nicht verwendbar (RE2: %2)"),
                             {built.error->term, built.error->reason})
            << "\n";
        return EXIT_ERROR;
    }
    PlaceSearch search(request, std::move(built.matcher), out, err);
    // A reader that leaves after it has read something has what it wanted:
    // the call ends then, with the status of what it found so far. One
    // that leaves before is told at the first write, as grep would be.
    std::optional<ReaderWatch> watch;
    if (out.toReader() && !request.quiet)
        out.whenFirstSent([&] { watch.emplace(out.fd(), [&] { leaveNow(search.status()); }); });
    const struct FirstSentForgotten {
        OutputStream& out;
        ~FirstSentForgotten() { out.whenFirstSent(nullptr); }
    } forgotten{out};
    for (const std::string& place : request.places)
        if (!search.search(place))
            break;
    const auto elapsed = std::chrono::steady_clock::now() - started;
    return search.finish(
        static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()), out);
}

} // namespace qen
