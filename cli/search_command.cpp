#include "cli/search_command.h"

#include "cli/command_line.h"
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

// The result list's order, lessByUpperAnsi with equals in insertion order.
// The upperAnsi forms are made once each; std::string compares bytes as
// unsigned values with a prefix first, as lessByUpperAnsi does.
void sortLikeTheResultList(std::vector<std::string>& items)
{
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(items.size());
    for (auto& item : items)
        keyed.emplace_back(upperAnsi(item), std::move(item));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i] = std::move(keyed[i].second);
}

std::vector<std::string> flatHits(const FileSystem& files, ListingScanner& scanner)
{
    std::vector<std::string> names = files.fileEntries(listingPattern);
    sortLikeTheResultList(names);
    std::vector<std::string> hits;
    for (const auto& name : names)
        if (files.fileExists(name) && scanner.scan(files.absolutePath(name)) == ScanResult::Hit)
            hits.push_back(name);
    return hits;
}

std::vector<std::string> walkHits(const FileSystem& files, ListingScanner& scanner)
{
    std::vector<std::string> hits;
    walkDirectory(startDirectory(files.currentDirectory()), listingPattern, true, [&](const std::string& path) {
        if (scanner.scan(path) == ScanResult::Hit)
            hits.push_back(path);
    });
    sortLikeTheResultList(hits);
    return hits;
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
    const auto hits = request.subdirectories ? walkHits(*files, scanner) : flatHits(*files, scanner);
    if (request.countOnly)
        out << "Gefunden: " << decimal(static_cast<long long>(hits.size())) << "\n";
    else
        for (const auto& hit : hits)
            out << hit << "\n";
    out.flush();
    return hits.empty() ? EXIT_NO_HITS : EXIT_HITS;
}

} // namespace qen
