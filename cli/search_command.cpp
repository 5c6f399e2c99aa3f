#include "cli/search_command.h"

#include "cli/command_line.h"
#include "cli/hit_list.h"
#include "platform/ansi_text.h"
#include "platform/file_system.h"
#include "search/directory_walk.h"
#include "search/search_engine.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <optional>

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

} // namespace

int runSearchCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                     const std::string& version)
{
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    if (!parsed.request) {
        err << programName << parsed.error << "\n" << "Hilfe: qen-suche --help\n";
        return EXIT_ERROR;
    }
    const SearchRequest& request = *parsed.request;
    if (request.help) {
        out << usageText();
        return EXIT_HITS;
    }
    if (request.version) {
        out << "qen-suche " << version << "\n";
        return EXIT_HITS;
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
    SearchSinks sinks;
    sinks.hit = [&](const std::string& hit) { hits.add(hit); };
    if (request.subdirectories)
        engine.searchTree(walkStart, sinks);
    else
        engine.searchListings(files->currentDirectory(), listingsSortedLikeTheListingsList(*files), sinks);
    if (request.countOnly)
        out << "Gefunden: " << decimal(static_cast<long long>(hits.size())) << "\n";
    else
        hits.writeSorted(out);
    out.flush();
    return hits.size() == 0 ? EXIT_NO_HITS : EXIT_HITS;
}

} // namespace qen
