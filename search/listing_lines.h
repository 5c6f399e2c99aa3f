#pragma once
// A whole listing cut into numbered lines by the line rule of
// listing_reader.h, block by block, and the lines among them that hold a
// term: what a terminal shows of a hit.

#include "search/listing_scan.h"
#include "search/term_finder.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qen {

class FileReader;

// One line of a listing: its number from 1, as the viewer counts lines (the
// pieces of a line longer than the limit are lines of their own), and where
// its bytes lie in the block that hands it over, without line end and
// without a trailing carriage return.
struct ListingLine {
    std::uint64_t number;
    std::size_t begin;
    std::size_t length;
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
    bool emitLine(std::size_t begin, std::size_t length, const LineVisitor& visit);
    void keepFrom(std::size_t rest, std::size_t filled);

    std::vector<char> text_;
    FeedCounter countFeeds_;
    std::size_t kept_ = 0;
    std::uint64_t nextNumber_ = 1;
};

// A line that holds the term, with the offsets in text where the term
// begins: every occurrence, left to right, none overlapping the one before.
struct MatchingLine {
    std::uint64_t number;
    std::string_view text;
    std::span<const std::size_t> starts;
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
        std::size_t textBegin, textLength;
        std::size_t startsBegin, startsCount;
    };
    std::string texts_;
    std::vector<std::size_t> starts_;
    std::vector<Entry> entries_;
};

// Finds the lines that hold one term in listing after listing, reusing its
// buffers. term is as matched (upper-cased when case is ignored).
class LineMatcher {
public:
    LineMatcher(const std::string& term, bool matchCase);

    // Reads the open listing to its end and hands every line that holds the
    // term to visit, in file order. Returns 0, or the errno of a read that
    // failed; the lines before the failure have been handed over.
    int forEachMatchingLine(FileReader& file, const std::function<void(const MatchingLine&)>& visit);

    // The same for a file just found by name in the open directory
    // directoryFd (as ListingScanner::scanAt), its lines put into lines:
    // Hit when there are some. A listing that cannot be read to its end is
    // Unreadable, and error() tells why (0 for what turned out not to be a
    // regular file, so no listing at all).
    ScanResult gatherAt(int directoryFd, const std::string& name, MatchedLines& lines);
    int error() const { return error_; }

private:
    // Whether more lines are wanted after line of the block text, which
    // holds filled bytes.
    bool visitLine(const ListingLine& line, const char* text, std::size_t filled, bool fileEnded,
                   const std::function<void(const MatchingLine&)>& visit);

    TermFinder finder_;
    const char* next_ = nullptr; // the first occurrence at or after the line at hand, in the block at hand
    bool blockDone_ = false;     // no occurrence is left in the block at hand
    ListingLineCutter cutter_;
    std::vector<std::size_t> starts_;
    int error_ = 0;
};

} // namespace qen
