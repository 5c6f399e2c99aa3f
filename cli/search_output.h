#pragma once
// What qen-suche writes of a finished search of one place, and at the end
// of the run: the names of the hits, or their lines as grep writes them, or
// as JSON objects; in colour or not; names ended by line feeds or NULs; the
// count line and the JSON summary at the end.

#include "cli/listing_writers.h"

#include <cstdint>

namespace qen {

class HitLines;
class HitList;
class OutputStream;
struct SearchRequest;

struct SearchOutput {
    const SearchRequest& request;
    bool toTerminal; // standard output is a terminal
};

// What the places written so far leave for the next and for the end.
struct OutputProgress {
    bool linesWritten = false; // a group of lines went out
    std::uint64_t hits = 0;
    JsonTotals totals;
};

// Writes the hits of one place to out; lines are those of the hits when the
// request asks for them.
void writeSearchResult(const SearchOutput& output, const HitList& hits, const HitLines& lines, OutputStream& out,
                       OutputProgress& progress);

// The end of the run: the count line with -c, the summary with --json.
// searched counts the listings looked at, elapsedNanoseconds the run's time.
void writeSearchEnd(const SearchOutput& output, const OutputProgress& progress, std::uint64_t searched,
                    std::uint64_t elapsedNanoseconds, OutputStream& out);

} // namespace qen
