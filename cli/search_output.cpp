#include "cli/search_output.h"

#include "cli/command_line.h"
#include "cli/hit_format.h"
#include "cli/hit_lines.h"
#include "cli/hit_list.h"
#include "cli/listing_writers.h"
#include "cli/output_stream.h"
#include "search/hit_count.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace qen {

namespace {

HitFormat formatFor(const SearchOutput& output)
{
    const SearchRequest& request = output.request;
    HitFormat format;
    format.colours = highlighting(
        coloursWanted(request.colour, output.toTerminal, std::getenv("NO_COLOR"), std::getenv("TERM")));
    format.nullAfterName = request.nullAfterName;
    format.output = output.toTerminal ? Output::Terminal : Output::File;
    return format;
}

} // namespace

void writeSearchResult(const SearchOutput& output, const HitList& hits, const HitLines& lines, OutputStream& out,
                       OutputProgress& progress)
{
    const SearchRequest& request = output.request;
    progress.hits += hits.size();
    if (request.countOnly || request.quiet)
        return;
    const HitFormat format = formatFor(output);
    std::unique_ptr<ListingWriter> writer;
    if (request.json)
        writer = std::make_unique<JsonLines>(progress.totals);
    else if (request.lines)
        writer = std::make_unique<GrepLines>(format, request.context);
    std::string text;
    hits.forEachSorted([&](std::string_view hit, std::size_t index) {
        if (out.error() != 0)
            return;
        text.clear();
        if (!writer) {
            appendHitName(text, hit, format);
            out.write(text);
            return;
        }
        writer->begin(hit, text);
        for (std::size_t line = lines.begin(index); line < lines.end(index); ++line)
            writer->line(lines[line], text);
        writer->end(text);
        // The separator before a first group stands where nothing went before.
        const bool first = !progress.linesWritten;
        progress.linesWritten = true;
        out.write(first && std::string_view(text).starts_with(groupSeparator)
                      ? std::string_view(text).substr(groupSeparator.size())
                      : std::string_view(text));
    });
}

void writeSearchEnd(const SearchOutput& output, const OutputProgress& progress, std::uint64_t searched,
                    std::uint64_t elapsedNanoseconds, OutputStream& out)
{
    const SearchRequest& request = output.request;
    if (request.quiet)
        return;
    if (request.countOnly) {
        out.write(hitCountText(static_cast<long long>(progress.hits)) + "\n");
        return;
    }
    if (!request.json)
        return;
    const JsonTotals& totals = progress.totals;
    JsonFigures figures;
    figures.searches = searched;
    figures.searchesWithMatch = totals.searchesWithMatch;
    figures.bytesSearched = totals.bytesSearched;
    figures.bytesPrinted = totals.bytesPrinted;
    figures.matchedLines = totals.matchedLines;
    figures.matches = totals.matches;
    figures.elapsedNanoseconds = elapsedNanoseconds;
    std::string text;
    appendJsonSummary(text, figures, elapsedNanoseconds);
    out.write(text);
}

} // namespace qen
