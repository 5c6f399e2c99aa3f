#include "cli/search_command.h"

#include "cli/command_line.h"
#include "cli/hit_list.h"
#include "cli/search_output.h"
#include "platform/ansi_text.h"
#include "platform/file_system.h"
#include "search/directory_walk.h"
#include "search/search_engine.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <thread>

namespace qen {

namespace {

const char* const programName = "qen-suche: ";

std::vector<std::string> listingsSortedLikeTheListingsList(const FileSystem& files)
{
    std::vector<std::string> names = files.fileEntries(listingPattern);
    std::stable_sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return lessByUpperAnsi(a, b); });
    return names;
}

// The directory as the current directory of a file system whose one drive is
// the whole tree; empty when it cannot be entered.
std::optional<FileSystem> enter(const std::string& directory, const std::string& currentDirectory,
                                std::string& complaint)
{
    FileSystem files({Drive{'C', "/", "/"}}, currentDirectory);
    const int status = files.changeDirectory(directory);
    if (status == DOS_OK)
        return files;
    complaint = (status == DOS_ACCESS_DENIED ? "Verzeichnis kann nicht betreten werden: "
                                             : "Verzeichnis nicht gefunden: ") + directory;
    return std::nullopt;
}

std::string workingDirectory()
{
    char here[PATH_MAX];
    return ::getcwd(here, sizeof here) != nullptr ? here : "/";
}

unsigned defaultThreads()
{
    return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}

void complain(std::ostream& err, const std::string& what, int error)
{
    err << programName << what << ": " << std::strerror(error) << "\n";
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
        return statusAfterOutput(out, err, EXIT_HITS);
    }
    if (request.version) {
        out.write("qen-suche " + version + "\n");
        return statusAfterOutput(out, err, EXIT_HITS);
    }
    const std::string term = termFromArgument(request.term);
    if (term.empty()) {
        err << "Nach NICHTS suche ich nicht!\n";
        return EXIT_ERROR;
    }
    std::string complaint;
    const auto files = enter(request.directory, workingDirectory(), complaint);
    if (!files) {
        err << programName << complaint << "\n";
        return EXIT_ERROR;
    }
    SearchEngine engine(term, !request.ignoreCase);
    const std::string walkStart = startDirectory(files->currentDirectory());
    HitList hits(request.subdirectories ? walkStart : std::string());
    // What could not be read is named, the search goes on, and the run ends
    // with status 2 even when it found something, as grep does.
    int status = EXIT_HITS;
    const auto unreadable = [&](const std::string& path, int error) {
        if (!request.noMessages)
            complain(err, path, error);
        status = EXIT_ERROR;
    };
    SearchSinks sinks;
    sinks.hit = [&](const std::string& hit) { hits.add(hit); };
    sinks.failure = [&](const ReadFailure& failure) { unreadable(failure.path, failure.error); };
    if (request.subdirectories)
        engine.searchTree(walkStart, sinks);
    else
        engine.searchListings(files->currentDirectory(), listingsSortedLikeTheListingsList(*files), sinks);
    if (hits.size() == 0 && status != EXIT_ERROR)
        status = EXIT_NO_HITS;
    const int directoryFd = ::open(files->currentDirectory().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const SearchOutput output{request, engine.term(), directoryFd, defaultThreads(), ::isatty(STDOUT_FILENO) == 1};
    writeSearchResult(output, hits, out, unreadable);
    if (directoryFd >= 0)
        ::close(directoryFd);
    return statusAfterOutput(out, err, status);
}

} // namespace qen
