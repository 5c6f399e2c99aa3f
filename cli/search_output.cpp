#include "cli/search_output.h"

#include "cli/command_line.h"
#include "cli/hit_format.h"
#include "cli/hit_lines.h"
#include "cli/hit_list.h"
#include "cli/output_stream.h"
#include "search/hit_count.h"

#include <cstdlib>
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

// The lines of one hit as grep writes them, a separator between groups that
// do not touch, and before the first group when lines went out before.
void appendGroupedLines(std::string& text, std::string_view hit, const HitLines& lines, std::size_t index,
                        const SearchOutput& output, const HitFormat& format, OutputProgress& progress)
{
    std::uint64_t lastNumber = 0;
    for (std::size_t line = lines.begin(index); line < lines.end(index); ++line) {
        const MatchingLine shown = lines[line];
        const bool touching = line > lines.begin(index) && shown.number == lastNumber + 1;
        if (output.request.context && progress.linesWritten && !touching)
            text += groupSeparator;
        appendHitLine(text, hit, shown, format);
        lastNumber = shown.number;
        progress.linesWritten = true;
    }
}

void appendJsonHit(std::string& text, std::string_view hit, const HitLines& lines, std::size_t index,
                   OutputProgress& progress)
{
    JsonFigures figures;
    figures.searchesWithMatch = 1;
    appendJsonBegin(text, hit);
    for (std::size_t line = lines.begin(index); line < lines.end(index); ++line) {
        const MatchingLine shown = lines[line];
        const bool match = shown.kind == LineKind::Match;
        appendJsonLine(text, hit, {shown.number, shown.offset, shown.text, shown.lineEnd, shown.submatches, match});
        figures.matchedLines += match ? 1 : 0;
        figures.matches += shown.submatches.size();
        figures.bytesSearched = shown.offset + shown.text.size() + shown.lineEnd.size();
    }
    figures.bytesPrinted = text.size();
    appendJsonEnd(text, hit, figures);
    figures.bytesPrinted = text.size();
    progress.figures.add(figures);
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
    std::string text;
    hits.forEachSorted([&](std::string_view hit, std::size_t index) {
        if (out.error() != 0)
            return;
        text.clear();
        if (request.json)
            appendJsonHit(text, hit, lines, index, progress);
        else if (request.lines)
            appendGroupedLines(text, hit, lines, index, output, format, progress);
        else
            appendHitName(text, hit, format);
        out.write(text);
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
    JsonFigures figures = progress.figures;
    figures.searches = searched;
    figures.elapsedNanoseconds = elapsedNanoseconds;
    std::string text;
    appendJsonSummary(text, figures, elapsedNanoseconds);
    out.write(text);
}

} // namespace qen
