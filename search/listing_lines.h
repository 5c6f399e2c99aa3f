#pragma once
// The lines of a listing that hold the term, numbered as the viewer numbers
// lines (the pieces of a line longer than the limit are lines of their own):
// what qen-suche -n shows of a hit.

#include "search/line_cutter.h"
#include "search/listing_scan.h"
#include "search/matching.h"

#include <atomic>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace qen {

class FileReader;

// A line that holds the term, with the offsets in text where the term
// begins: every occurrence, left to right, none overlapping the one before.
// Valid while the visitor that is handed it runs.
struct MatchingLine {
    std::uint64_t number;
    std::string_view text;
    std::span<const std::size_t> starts;
};

enum class LinesWanted { More, NoMore };

// Finds the lines that hold one term in listing after listing, reusing its
// buffers. Only the lines around candidates are cut; the lines of the text
// between are only counted.
class MatchingLineSearch {
public:
    // A search gives up between two blocks once stop is set.
    MatchingLineSearch(const SearchTerm& term, const std::atomic<bool>& stop);

    // Reads the open listing to its end, or until visit wants no more lines,
    // and hands every line that holds the term to visit, in file order: Hit
    // when there was one. Unreadable when a read failed, after the lines
    // before the failure; error() tells why.
    template <typename Visit>
    ScanResult search(FileReader& file, Visit&& visit);

    int error() const { return cutter_.error(); }

private:
    TermMatcher matcher_;
    LineCutter cutter_;
    std::vector<std::size_t> starts_;
    const std::atomic<bool>& stop_;
};

template <typename Visit>
ScanResult MatchingLineSearch::search(FileReader& file, Visit&& visit)
{
    cutter_.restart();
    bool any = false;
    std::size_t from = 0; // a line start; every line before it has been handed over or passed
    for (;;) {
        const BlockRead read = cutter_.readFrom(file);
        if (read == BlockRead::Failed)
            return ScanResult::Unreadable;
        while (const auto line = nextMatchingLine(cutter_, matcher_, from, &starts_)) {
            any = true;
            const std::string_view text(cutter_.text() + line->begin, line->length);
            if (visit(MatchingLine{cutter_.numberOf(line->begin), text, starts_}) == LinesWanted::NoMore)
                return ScanResult::Hit;
        }
        if (read == BlockRead::Ended || stop_.load(std::memory_order_relaxed))
            return any ? ScanResult::Hit : ScanResult::NoHit;
        cutter_.keepFrom(cutter_.openLineStart(from));
        from = 0;
    }
}

} // namespace qen
