/*
 * Decides block by block whether a listing holds the term: nextMatchingLine() goes from candidate
 * to candidate, cutting the line around each, and scan() carries what is still undecided into the
 * next block.
 */
#include "search/listing_scan.h"

#include <string_view>

namespace qen {

std::optional<CutLine> nextMatchingLine(const LineCutter& cutter, const TermMatcher& matcher, std::size_t& from,
                                        std::vector<Submatch>* submatches)
{
    const char* const text = cutter.text();
    const char* const held = text + cutter.held();
    while (const char* candidate = matcher.candidate(text + from, held)) {
        const std::size_t start = cutter.lineStartOf(static_cast<std::size_t>(candidate - text), from);
        const std::optional<CutLine> line = cutter.lineFrom(start);
        if (!line) {
            // The candidate's line is not whole yet, so deciding resumes at its start once more
            // text is held.
            from = start;
            return std::nullopt;
        }
        // Moves on before the line is decided, so that a candidate turned away is not found again.
        from = line->next;
        // No occurrence begins in the line before its first candidate.
        const auto candidateAt = static_cast<std::size_t>(candidate - text);
        // With the line at 100 and the candidate at 107, matching starts at byte 7. A candidate
        // among the line-end bytes lies beyond length and is turned away below.
        const std::size_t inLine = candidateAt > line->begin ? candidateAt - line->begin : 0;
        if (inLine <= line->length &&
            matcher.lineHoldsTerm(std::string_view(text + line->begin, line->length), submatches, inLine))
            return line;
    }
    return std::nullopt;
}

ListingScanner::ListingScanner(const SearchTerm& term, const std::atomic<bool>& stop)
    : matcher_(term), cutter_(LineNumbers::NotCounted), stop_(stop)
{
}

ScanResult ListingScanner::scan(FileReader& file)
{
    cutter_.restart();
    std::size_t from = 0; // a line start; every line before it is decided
    for (;;) {
        const BlockRead read = cutter_.readFrom(file);
        if (read == BlockRead::Failed)
            return ScanResult::Unreadable;
        // The block is searched before the end is tested, so the last block's lines count too.
        if (nextMatchingLine(cutter_, matcher_, from))
            return ScanResult::Hit;
        if (read == BlockRead::Ended || stop_.load(std::memory_order_relaxed))
            return ScanResult::NoHit;
        cutter_.keepFrom(cutter_.openLineStart(from));
        from = 0;
    }
}

} // namespace qen
