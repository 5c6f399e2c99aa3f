#include "cli/search_command.h"

#include "cli/command_line.h"
#include "cli/search_directory.h"
#include "cli/search_output.h"
#include "platform/ansi_text.h"
#include "search/directory_walk.h"
#include "search/search_engine.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qen {

namespace {

const char* const programName = "qen-suche: ";
const char* const outOfMemoryText = "zu wenig Speicher";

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
    err << programName << "Fehler beim Schreiben: " << std::strerror(out.error()) << "\n";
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
        err << programName << parsed.error << "\n" << "Hilfe: qen-suche --help\n";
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
        err << "Nach NICHTS suche ich nicht!\n";
        return EXIT_ERROR;
    }
    std::string complaint;
    const auto directory = SearchDirectory::open(request.directory, complaint);
    if (!directory) {
        err << programName << complaint << "\n";
        return EXIT_ERROR;
    }
    SearchOutput output(request, ::isatty(STDOUT_FILENO) == 1, out, err);
    SearchSettings settings{searchTermFrom(term, request.ignoreCase ? CaseMode::Ignore : CaseMode::Match),
                            threadsFor(request), {}};
    if (request.lines)
        settings.formatters = output.lineFormatters(term.size());
    SearchRun run(std::move(settings), output);
    if (request.subdirectories) {
        run.searchTree(directory->fd(), startDirectory(directory->path()));
    } else {
        // A directory listed only part of the way is named, as the walk
        // names one; what it did list is searched.
        ListingNames listed = listingNamesIn(directory->fd());
        if (listed.error != 0)
            output.failure(ReadFailure{ReadFailure::Kind::Directory, directory->path(), listed.error});
        run.searchListings(directory->fd(), std::move(listed.names));
    }
    run.work();
    if (run.outOfMemory()) {
        err << programName << outOfMemoryText << "\n";
        return EXIT_ERROR;
    }
    output.finish();
    const int status = output.anythingUnread() ? EXIT_ERROR : output.anyHit() ? EXIT_HITS : EXIT_NO_HITS;
    return statusAfterOutput(out, err, status);
}

} // namespace qen
