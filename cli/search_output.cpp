#include "cli/search_output.h"

#include "cli/command_line.h"
#include "cli/hit_format.h"
#include "cli/hit_lines.h"
#include "cli/hit_list.h"
#include "cli/output_stream.h"
#include "platform/ansi_text.h"

#include <cstdlib>
#include <vector>

namespace qen {

void writeSearchResult(const SearchOutput& output, const HitList& hits, OutputStream& out,
                       const std::function<void(const std::string& hit, int error)>& unreadable)
{
    const SearchRequest& request = output.request;
    if (request.countOnly) {
        out.write("Gefunden: " + decimal(static_cast<long long>(hits.size())) + "\n");
        return;
    }
    HitFormat format;
    format.colours = highlighting(
        coloursWanted(request.colour, output.toTerminal, std::getenv("NO_COLOR"), std::getenv("TERM")));
    format.nullAfterName = request.nullAfterName;
    if (!request.lines) {
        std::string text;
        hits.forEachSorted([&](std::string_view hit) {
            text.clear();
            appendHitName(text, hit, format);
            out.write(text);
        });
        return;
    }
    std::vector<std::string> sorted;
    sorted.reserve(hits.size());
    hits.forEachSorted([&](std::string_view hit) { sorted.emplace_back(hit); });
    // A hit of the walk is the walk's start, which is the searched
    // directory, and the path below it.
    const HitLinesRequest linesRequest{sorted, output.directoryFd, hits.sharedStart().size(), output.term,
                                       !request.ignoreCase, format, output.threads};
    writeHitLines(linesRequest, out, unreadable);
}

} // namespace qen
