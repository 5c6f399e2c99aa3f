#pragma once
// A whole listing cut into numbered lines by the line rule of
// listing_reader.h, block by block, and the lines among them that hold a
// term: what a terminal shows of a hit.

#include <cstddef>
#include <cstdint>
#include <functional>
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

// The complete lines that one block of a listing holds. text is the bytes as
// read; matched the same bytes as they are matched (upper-cased by upperAnsi
// when case is ignored, else text itself). Valid only during the call.
struct LineBlock {
    const char* text;
    const char* matched;
    const std::vector<ListingLine>& lines;
};

// Cuts a listing handed over in blocks into lines. Holds true: the bytes
// before appendAt() are the start of a line that is not complete yet (no
// line feed, fewer bytes than the limit), and that line gets nextNumber_.
class ListingLineCutter {
public:
    explicit ListingLineCutter(bool matchCase);

    // Ready for the start of another listing; the buffers stay.
    void restart();

    // Where the next bytes of the file go, and how many fit there.
    char* appendAt() { return text_.data() + kept_; }
    std::size_t room() const { return text_.size() - kept_; }

    // count bytes were put at appendAt(); fileEnded when the file has no
    // more. Hands each line completed by them to visit, in file order; at
    // the end also the last line, which a final end-of-text mark does not
    // belong to.
    void cut(std::size_t count, bool fileEnded, const std::function<void(const LineBlock&)>& visit);

private:
    void addLine(std::size_t begin, std::size_t length);

    bool matchCase_;
    std::vector<char> text_;
    std::vector<char> upper_;
    std::vector<ListingLine> lines_;
    std::size_t kept_ = 0;
    std::uint64_t nextNumber_ = 1;
};

// A line that holds the term, with the offsets in text where the term
// begins: every occurrence, left to right, none overlapping the one before.
struct MatchingLine {
    std::uint64_t number;
    std::string_view text;
    const std::vector<std::size_t>& starts;
};

// Finds the lines that hold one term in listing after listing, reusing its
// buffers. term is as matched (upper-cased when case is ignored).
class LineMatcher {
public:
    LineMatcher(std::string_view term, bool matchCase);

    // Reads the open listing to its end and hands every line that holds the
    // term to visit, in file order. Returns 0, or the errno of a read that
    // failed; the lines before the failure have been handed over.
    int forEachMatchingLine(FileReader& file, const std::function<void(const MatchingLine&)>& visit);

private:
    std::string term_;
    ListingLineCutter cutter_;
    std::vector<std::size_t> starts_;
};

} // namespace qen
