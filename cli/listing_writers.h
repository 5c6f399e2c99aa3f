#pragma once
// What qen-suche makes of the lines of one hit: grep's lines, or ripgrep's
// JSON objects. A writer is told of a listing's start, each of its lines in
// file order, and its end, and appends the bytes to write.

#include "cli/hit_format.h"
#include "cli/json_format.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace qen {

struct MatchingLine;

class ListingWriter {
public:
    virtual ~ListingWriter() = default;
    virtual void begin(std::string_view path, std::string& out) = 0;
    virtual void line(const MatchingLine& line, std::string& out) = 0;
    virtual void end(std::string& out) = 0;
};

// NAME:NUMBER:TEXT for a line with the term, NAME-NUMBER-TEXT for a line of
// context. With context, groupSeparator stands before each group of lines
// that does not touch the one before, also before a listing's first group:
// the output drops it where nothing went before.
class GrepLines : public ListingWriter {
public:
    GrepLines(const HitFormat& format, bool context) : format_(format), context_(context) {}

    void begin(std::string_view path, std::string& out) override;
    void line(const MatchingLine& line, std::string& out) override;
    void end(std::string&) override {}

private:
    const HitFormat format_;
    const bool context_;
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
class JsonLines : public ListingWriter {
public:
    explicit JsonLines(JsonTotals& totals) : totals_(totals) {}

    void begin(std::string_view path, std::string& out) override;
    void line(const MatchingLine& line, std::string& out) override;
    void end(std::string& out) override;

private:
    JsonTotals& totals_;
    std::string path_;
    JsonFigures figures_;
    std::size_t outAtBegin_ = 0;
};

} // namespace qen
