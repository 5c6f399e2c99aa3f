#include "cli/search_command.h"

#include "cli/command_line.h"
#include "cli/hit_list.h"
#include "platform/ansi_text.h"
#include "platform/file_system.h"
#include "search/directory_walk.h"
#include "search/listing_scan.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <optional>

namespace qen {

namespace {

const char* const listingPattern = "*.lst";
const char* const programName = "qen-suche: ";

void sortLikeTheListingsList(std::vector<std::string>& names)
{
    std::stable_sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return lessByUpperAnsi(a, b); });
}

void addFlatHits(const FileSystem& files, ListingScanner& scanner, HitList& hits)
{
    std::vector<std::string> names = files.fileEntries(listingPattern);
    sortLikeTheListingsList(names);
    for (const auto& name : names)
        if (files.fileExists(name) && scanner.scan(files.absolutePath(name)) == ScanResult::Hit)
            hits.add(name);
}

void addWalkHits(const std::string& walkStart, ListingScanner& scanner, HitList& hits)
{
    walkDirectoryFiles(walkStart, listingPattern, true, [&](const WalkedFile& file) {
        if (scanner.scanAt(file.directoryFd, file.name) == ScanResult::Hit)
            hits.add(file.path);
    });
}

std::string searchTermOf(const SearchRequest& request)
{
    const std::string typed = termFromArgument(request.term);
    return request.ignoreCase ? upperAnsi(typed) : typed;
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
    if (searchTermOf(request).empty()) {
        err << "Nach NICHTS suche ich nicht!\n";
        return EXIT_ERROR;
    }
    std::string complaint;
    const auto files = enter(request.directory, workingDirectory(), complaint);
    if (!files) {
        err << programName << complaint << "\n";
        return EXIT_ERROR;
    }
    ListingScanner scanner(searchTermOf(request), !request.ignoreCase);
    const std::string walkStart = startDirectory(files->currentDirectory());
    HitList hits(request.subdirectories ? walkStart : std::string());
    if (request.subdirectories)
        addWalkHits(walkStart, scanner, hits);
    else
        addFlatHits(*files, scanner, hits);
    if (request.countOnly)
        out << "Gefunden: " << decimal(static_cast<long long>(hits.size())) << "\n";
    else
        hits.writeSorted(out);
    out.flush();
    return hits.size() == 0 ? EXIT_NO_HITS : EXIT_HITS;
}

} // namespace qen
