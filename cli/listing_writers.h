#pragma once
// What qen-suche makes of the lines of one hit (the engine's formatters,
// listing_formatter.h): grep's lines, or ripgrep's JSON objects. Each hit's
// name is its path with prefix before it.

#include "cli/hit_format.h"
#include "cli/json_format.h"
#include "search/listing_formatter.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace qen {

// NAME:NUMBER:TEXT for a line with the term, NAME-NUMBER-TEXT for a line of
// context. With context, groupSeparator stands before each group of lines
// that does not touch the one before, also before a listing's first group:
// the output drops it where nothing went before.
class GrepLines : public ListingFormatter {
public:
    GrepLines(const HitFormat& format, bool context, std::string prefix)
        : format_(format), context_(context), prefix_(std::move(prefix))
    {
    }

    void beginListing(std::string_view path, std::string& out) override;
    LinesWanted line(const MatchingLine& line, std::string& out) override;
    void endListing(std::string&) override {}

private:
    const HitFormat format_;
    const bool context_;
    const std::string prefix_;
    std::string path_;
    std::uint64_t lastNumber_ = 0;
};

// The figures of every listing written, summed on whichever thread writes.
struct JsonTotals {
    std::atomic<std::uint64_t> matchedLines{0};
    std::atomic<std::uint64_t> matches{0};
    std::atomic<std::uint64_t> bytesSearched{0};
    std::atomic<std::uint64_t> bytesPrinted{0};
    std::atomic<std::uint64_t> searchesWithMatch{0};
};

// begin, a match or context object for each line, end.
class JsonLines : public ListingFormatter {
public:
    JsonLines(JsonTotals& totals, std::string prefix) : totals_(totals), prefix_(std::move(prefix)) {}

    void beginListing(std::string_view path, std::string& out) override;
    LinesWanted line(const MatchingLine& line, std::string& out) override;
    void endListing(std::string& out) override;

private:
    JsonTotals& totals_;
    const std::string prefix_;
    std::string path_;
    JsonFigures figures_;
    std::size_t outAtBegin_ = 0;
};

} // namespace qen
