#pragma once
// qen-suche --json: the objects ripgrep's --json writes, one a line. For
// each listing with hits a "begin", a "match" or "context" for each line, an
// "end" with the listing's figures; last a "summary". A path is text when it
// is valid UTF-8, else its bytes in base64; a line is the text it is read as
// (terminal_text.h), with the bytes that ended it in the file, and the
// offsets of its submatches count bytes of that text.

#include "search/search_term.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qen {

// A line as --json writes it.
struct JsonLine {
    std::uint64_t number;
    std::uint64_t offset;                 // of its first byte in the file
    std::string_view text;                // the line's bytes, without its end
    std::string_view lineEnd;             // the bytes that ended it: CR LF, LF, or none
    std::span<const Submatch> submatches; // empty for a line of context
    bool match;
};

struct JsonFigures {
    std::uint64_t searches = 0;
    std::uint64_t searchesWithMatch = 0;
    std::uint64_t bytesSearched = 0;
    std::uint64_t bytesPrinted = 0;
    std::uint64_t matchedLines = 0;
    std::uint64_t matches = 0;
    std::uint64_t elapsedNanoseconds = 0;
};

// The "path" of every object about one listing, made once for all of them.
class JsonPath {
public:
    JsonPath() = default;
    explicit JsonPath(std::string_view path) { assign(path); }

    void assign(std::string_view path);
    std::string_view member() const { return member_; }

private:
    std::string member_;
};

void appendJsonBegin(std::string& out, const JsonPath& path);
void appendJsonLine(std::string& out, const JsonPath& path, const JsonLine& line);
void appendJsonEnd(std::string& out, const JsonPath& path, const JsonFigures& figures);
// totalNanoseconds: the whole run's time.
void appendJsonSummary(std::string& out, const JsonFigures& figures, std::uint64_t totalNanoseconds);

} // namespace qen
