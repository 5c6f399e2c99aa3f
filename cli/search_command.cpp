#include "cli/search_command.h"

#include "cli/command_line.h"
#include "cli/hit_lines.h"
#include "cli/hit_list.h"
#include "cli/search_directory.h"
#include "cli/search_output.h"
#include "cli/system_error_text.h"
#include "platform/ansi_text.h"
#include "search/directory_walk.h"
#include "search/search_engine.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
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

// A term typed with a character that Windows-1252 lacks could be found in no
// listing: searching it with a '?' in its place would find other text.
// Empty when the term is fine.
std::string lackingCharacterComplaint(const std::string& argument)
{
    if (!isValidUtf8(argument))
        return {};
    const auto missing = encodeWindows1252(argument).missing;
    if (!missing)
        return {};
    std::string character;
    appendUtf8(character, *missing);
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*missing));
    return "der Suchbegriff enthält \"" + character + "\" (" + code +
           "), ein Zeichen, das es in Windows-1252 nicht gibt; kein Listing kann es enthalten";
}

} // namespace

int runSearchCommand(const std::vector<std::string>& arguments, OutputStream& out, std::ostream& err,
                     const std::string& version)
{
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
    if (const std::string complaint = lackingCharacterComplaint(request.term); !complaint.empty()) {
        err << programName << complaint << "\n";
        return EXIT_ERROR;
    }
    const std::string term = termFromArgument(request.term);
    if (term.empty()) {
        err << programName << "Nach NICHTS suche ich nicht!\n";
        return EXIT_ERROR;
    }
    std::string complaint;
    const auto directory = SearchDirectory::open(request.places.front(), complaint);
    if (!directory) {
        err << programName << complaint << "\n";
        return EXIT_ERROR;
    }
    SearchEngine engine(term, !request.ignoreCase, threadsFor(request));
    const std::string walkStart = startDirectory(directory->path());
    HitList hits(request.subdirectories ? walkStart : std::string());
    // What could not be read is named, the search goes on, and the run ends
    // with status 2 even when it found something, as grep does.
    int status = EXIT_HITS;
    HitLines lines;
    SearchSinks sinks;
    sinks.hit = [&](const std::string& hit) { hits.add(hit); };
    if (request.lines)
        sinks.hitLines = [&](const std::string& hit, const MatchedLines& matched) {
            hits.add(hit);
            lines.add(matched);
        };
    sinks.failure = [&](const ReadFailure& failure) {
        if (!request.noMessages)
            complain(err, failure.path, failure.error);
        status = EXIT_ERROR;
    };
    if (request.subdirectories)
        engine.searchTree(directory->fd(), walkStart, sinks);
    else
        engine.searchListings(directory->fd(), listingNamesIn(directory->fd()), sinks);
    if (hits.size() == 0 && status != EXIT_ERROR)
        status = EXIT_NO_HITS;
    const SearchOutput output{request, engine.term(), ::isatty(STDOUT_FILENO) == 1};
    writeSearchResult(output, hits, lines, out);
    return statusAfterOutput(out, err, status);
}

} // namespace qen
