#pragma once
// A whole listing cut into numbered lines by the line rule of
// listing_reader.h, block by block, and the lines among them that hold a
// term: what a terminal shows of a hit.

#include "search/listing_scan.h"
#include "search/search_term.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qen {

class FileReader;

// One line of a listing: its number from 1, as the viewer counts lines (the
// pieces of a line longer than the limit are lines of their own), where its
// bytes lie in the block that hands it over, without line end and without a
// trailing carriage return, the offset of its first byte in the file, and
// how many bytes after it end it there (a carriage return, a line feed, both,
// or none for a piece that the limit cut off or the end of the text).
struct ListingLine {
    std::uint64_t number;
    std::size_t begin;
    std::size_t length;
    std::uint64_t offset;
    std::size_t endLength;
};

// Told of each line as it is cut, with the bytes it lies in (valid during
// the call). Returns whether more lines are wanted; once the file has ended
// a visitor may stop the cutting.
using LineVisitor = std::function<bool(const ListingLine& line, const char* text)>;

// Cuts a listing handed over in blocks into lines. Holds true: the bytes
// before appendAt() are the start of a line that is not complete yet (no
// line feed, fewer bytes than the limit), and that line gets nextNumber_.
class ListingLineCutter {
public:
    ListingLineCutter();

    // The line feeds in bytes[0, count), which ends with one, when each of
    // them ends exactly one line; else 0.
    using FeedCounter = std::size_t (*)(const char* bytes, std::size_t count);

    // Ready for the start of another listing; the buffer stays.
    void restart();

    // Where the next bytes of the file go, and how many fit there.
    char* appendAt() { return text_.data() + kept_; }
    // The bytes not cut yet: the kept start of a line, then what was put at
    // appendAt().
    const char* uncut() const { return text_.data(); }
    std::size_t kept() const { return kept_; }
    std::size_t room() const { return text_.size() - kept_; }

    // count bytes were put at appendAt(); fileEnded when the file has no
    // more. Hands each line completed by them to visit, in file order; at
    // the end also the last line, which a final end-of-text mark does not
    // belong to.
    void cut(std::size_t count, bool fileEnded, const LineVisitor& visit);
    // The same when none of the lines completed by the count bytes is
    // wanted and the file has not ended: they are only counted.
    void pass(std::size_t count);

private:
    // Cuts every complete line of [0, filled); returns where the rest
    // begins, or npos when visit wants no more.
    std::size_t cutLines(std::size_t filled, bool fileEnded, const LineVisitor& visit);
    bool emitLine(std::size_t begin, std::size_t length, std::size_t next, const LineVisitor& visit);
    void keepFrom(std::size_t rest, std::size_t filled);

    std::vector<char> text_;
    FeedCounter countFeeds_;
    std::size_t kept_ = 0;
    std::uint64_t nextNumber_ = 1;
    std::uint64_t letGo_ = 0; // the file's bytes before text_[0]
};

enum class LineKind { Match, Context };

// A line of a hit as it is shown: one that holds the term, with where it
// does (every occurrence, left to right, none overlapping the one before),
// or one of the lines of context around such lines. lineEnd holds the bytes
// that ended it in the file.
struct MatchingLine {
    std::uint64_t number;
    std::string_view text;
    std::span<const Submatch> submatches;
    LineKind kind = LineKind::Match;
    std::uint64_t offset = 0;
    std::string_view lineEnd = {};
};

// Which lines of a listing are wanted besides those that hold the term: at
// most maxMatches of those (the listing is read no further, but for the
// context after the last), and before and after lines of context around
// each.
struct LineChoice {
    std::optional<std::uint64_t> maxMatches;
    std::size_t before = 0;
    std::size_t after = 0;

    bool wantsContext() const { return before > 0 || after > 0; }
};

// Matching lines of one listing or of many, kept as three blocks, so that
// the lines of many hits stay small.
class MatchedLines {
public:
    void add(const MatchingLine& line);
    void append(const MatchedLines& other);
    void clear();
    std::size_t size() const { return entries_.size(); }
    // Valid until the next change.
    MatchingLine operator[](std::size_t index) const;

private:
    struct Entry {
        std::uint64_t number;
        std::uint64_t offset;
        std::size_t textBegin, textLength, endLength;
        std::size_t submatchesBegin, submatchesCount;
        LineKind kind;
    };
    std::string texts_; // each line's text followed by its end
    std::vector<Submatch> submatches_;
    std::vector<Entry> entries_;
};

// Finds the lines that hold one term in listing after listing, reusing its
// buffers; the term must outlive it.
class LineMatcher {
public:
    explicit LineMatcher(const SearchTerm& term, LineChoice choice = {});

    // Reads the open listing to its end, or as far as the choice wants, and
    // hands every line that holds the term and every line of context to
    // visit, in file order. Returns 0, or the errno of a read that failed;
    // the lines before the failure have been handed over.
    int forEachMatchingLine(FileReader& file, const std::function<void(const MatchingLine&)>& visit);

    // The same for a file just found by name in the open directory
    // directoryFd (as ListingScanner::scanAt), its lines put into lines:
    // Hit when there are some. A listing that cannot be read to its end is
    // Unreadable, and error() tells why (0 for what turned out not to be a
    // regular file, so no listing at all).
    ScanResult gatherAt(int directoryFd, const std::string& name, MatchedLines& lines);
    int error() const { return error_; }

private:
    // A line kept for the context before a later match: the block it lay in
    // is gone by then.
    struct KeptLine {
        std::uint64_t number;
        std::uint64_t offset;
        std::string bytes; // text, then line end
        std::size_t textLength;
    };

    // Whether more lines are wanted after line of the block text, which
    // holds filled bytes.
    bool visitLine(const ListingLine& line, const char* text, std::size_t filled, bool fileEnded,
                   const std::function<void(const MatchingLine&)>& visit);
    // Whether the line holds the term; its occurrences then in submatches_.
    bool holdsTerm(const ListingLine& line, const char* text, std::size_t filled);
    // Context: a line that holds no term (or comes after the last match
    // wanted); whether more lines are wanted.
    bool visitOtherLine(const ListingLine& line, const char* text,
                        const std::function<void(const MatchingLine&)>& visit);
    void keepForContext(const ListingLine& line, const char* text);
    void handOverKeptLines(const std::function<void(const MatchingLine&)>& visit);
    void restart();

    const SearchTerm& term_;
    LineChoice choice_;
    const char* next_ = nullptr; // the first candidate at or after the line at hand, in the block at hand
    bool blockDone_ = false;     // no candidate is left in the block at hand
    bool done_ = false;          // no line of the listing is wanted any more
    std::uint64_t matches_ = 0;
    std::size_t afterLeft_ = 0;  // lines of context still wanted after the last match
    std::vector<KeptLine> kept_; // the lines before the line at hand, up to choice_.before, oldest first
    ListingLineCutter cutter_;
    std::vector<Submatch> submatches_;
    int error_ = 0;
};

} // namespace qen
