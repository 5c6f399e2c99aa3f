/*
 * Turns the events of a listing, its beginning, its lines and for JSON its end, into output
 * appended to the caller's string. Beginning a listing resets the path and the state kept for it,
 * so it must come before the first line.
 */
#include "cli/listing_writers.h"

#include "search/listing_lines.h"

namespace qen {

void GrepLines::beginListing(std::string_view path, std::string&)
{
    path_.assign(prefix_).append(path);
    lastNumber_ = 0;
}

LinesWanted GrepLines::line(const MatchingLine& line, std::string& out)
{
    if (context_ && (lastNumber_ == 0 || line.number != lastNumber_ + 1))
        out += groupSeparator;
    appendHitLine(out, path_, line, format_);
    lastNumber_ = line.number;
    return LinesWanted::More;
}

void JsonLines::beginListing(std::string_view path, std::string& out)
{
    path_.assign(prefix_).append(path);
    figures_ = {};
    figures_.searches = 1;
    figures_.searchesWithMatch = 1;
    outAtBegin_ = out.size();
    appendJsonBegin(out, path_);
}

LinesWanted JsonLines::line(const MatchingLine& line, std::string& out)
{
    const bool match = line.kind == LineKind::Match;
    appendJsonLine(out, path_, {line.number, line.offset, line.text, line.lineEnd, line.submatches, match});
    figures_.matchedLines += match ? 1 : 0;
    figures_.matches += line.submatches.size();
    // Overwritten by each line, so it ends as the end of the last one passed: offset 100, 20 bytes
    // and CR LF give 122.
    figures_.bytesSearched = line.offset + line.text.size() + line.lineEnd.size();
    return LinesWanted::More;
}

void JsonLines::endListing(std::string& out)
{
    // Measured before the end object is appended, which therefore does not count itself; the total
    // below is measured afterwards and includes it. Both rely on out keeping its earlier bytes
    // since beginListing.
    figures_.bytesPrinted = out.size() - outAtBegin_;
    appendJsonEnd(out, path_, figures_);
    totals_.matchedLines += figures_.matchedLines;
    totals_.matches += figures_.matches;
    totals_.bytesSearched += figures_.bytesSearched;
    totals_.bytesPrinted += out.size() - outAtBegin_;
    totals_.searchesWithMatch += 1;
}

} // namespace qen
