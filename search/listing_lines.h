#pragma once
// The lines of a listing that hold the term, numbered as the viewer numbers
// lines (the pieces of a line longer than the limit are lines of their own):
// what qen-suche -n shows of a hit.

#include "search/line_cutter.h"
#include "search/listing_scan.h"
#include "search/listing_source.h"
#include "search/matcher.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qen {

class FileReader;

enum class LineKind { Match, Context };

// A line of a hit as it is shown: one that holds the term, with where it
// does (every occurrence, left to right, none overlapping the one before),
// or one of the lines of context around such lines. offset is where it
// begins in the file, lineEnd the bytes that ended it there. Valid while the
// visitor that is handed it runs.
struct ShownLine {
    std::uint64_t number;
    std::string_view text;
    std::span<const Submatch> submatches;
    LineKind kind = LineKind::Match;
    std::uint64_t offset = 0;
    std::string_view lineEnd = {};
};

enum class LinesWanted { More, NoMore };

// Which lines of a listing are wanted besides those that hold the term: at
// most maxMatches of those (the listing is read no further, but for the
// context after the last), and before and after lines of context around
// each.
// With byLineFeeds the lines handed over are the file's own lines, numbered
// by its line feeds: a matching line is the whole line with the occurrences
// of all its pieces, and the lines of context are whole lines too. Which
// occurrences match is the pieces' rule either way.
struct LineChoice {
    std::optional<std::uint64_t> maxMatches;
    std::size_t before = 0;
    std::size_t after = 0;
    bool byLineFeeds = false;
};

// Finds the lines that hold one term in listing after listing, reusing its
// buffers. Only the lines around candidates are cut (and, for context
// before them, the lines between); the lines of the text between are only
// counted.
class MatchingLineSearch {
public:
    // A search gives up between two blocks once stop is set.
    MatchingLineSearch(std::shared_ptr<const Matcher> matcher, const LineChoice& choice, const std::atomic<bool>& stop);

    // Reads the open listing to its end, or as far as the choice or visit
    // wants lines, and hands every line that holds the term, and every line
    // of context, to visit, in file order: Hit when a line held the term.
    // Unreadable when a read failed, after the lines before the failure;
    // error() tells why.
    template <typename Visit>
    ScanResult search(ListingSource& file, Visit&& visit);
    template <typename Visit>
    ScanResult search(FileReader& file, Visit&& visit)
    {
        FileSource source(file);
        return search(source, visit);
    }

    int error() const { return cutter_.error(); }
    // Of the listing searched last.
    std::uint64_t bytesRead() const { return cutter_.bytesRead(); }

private:
    // A line kept for the context before a later match: the text it lay in
    // may be gone by then.
    struct KeptLine {
        std::uint64_t number;
        std::uint64_t offset;
        std::string bytes; // text, then line end
        std::size_t textLength;
    };

    bool limitReached() const { return choice_.maxMatches && matches_ >= *choice_.maxMatches; }
    // The lines as they are handed over: the line rule's, or the file's own.
    std::optional<CutLine> shownLineFrom(std::size_t begin) const
    {
        return choice_.byLineFeeds ? cutter_.fileLineFrom(begin) : cutter_.lineFrom(begin);
    }
    std::size_t shownLineStartOf(std::size_t at, std::size_t from) const
    {
        return choice_.byLineFeeds ? cutter_.fileLineStartOf(at, from) : cutter_.lineStartOf(at, from);
    }
    bool shownLineHolds(const CutLine& line) const;
    // The file's line around piece, a matching line cut from the line start
    // from, with the occurrences of every piece of it in submatches_.
    CutLine widenToFileLine(const CutLine& piece, std::size_t from);
    // Hands over what the text held decides, from the line start from on;
    // false once no more lines are wanted.
    template <typename Visit>
    bool handOver(std::size_t& from, bool& any, Visit& visit);
    template <typename Visit>
    LinesWanted handOverLine(const CutLine& line, LineKind kind, Visit& visit);
    // The lines before a match: those kept, then the last of [from, to).
    template <typename Visit>
    LinesWanted handOverContextBefore(std::size_t from, std::size_t to, Visit& visit);
    // Keeps the last lines the text holds whole from the line start from on
    // (up to `to`), for the context before a match to come.
    void keepLines(std::size_t from, std::size_t to);

    std::shared_ptr<const Matcher> matcher_;
    LineChoice choice_;
    LineCutter cutter_;
    std::vector<Submatch> submatches_;
    std::vector<Submatch> pieceSubmatches_;
    const std::atomic<bool>& stop_;
    std::uint64_t matches_ = 0;
    std::size_t afterLeft_ = 0;  // lines of context still wanted after the last match
    std::vector<KeptLine> kept_; // oldest first, at most choice_.before
};

template <typename Visit>
ScanResult MatchingLineSearch::search(ListingSource& file, Visit&& visit)
{
    cutter_.restart();
    kept_.clear();
    matches_ = 0;
    afterLeft_ = 0;
    bool any = false;
    std::size_t from = 0; // a line start; every line before it has been handed over or passed
    for (;;) {
        const BlockRead read = cutter_.readFrom(file);
        if (read == BlockRead::Failed)
            return ScanResult::Unreadable;
        if (!handOver(from, any, visit))
            return any ? ScanResult::Hit : ScanResult::NoHit;
        if (read == BlockRead::Ended || stop_.load(std::memory_order_relaxed))
            return any ? ScanResult::Hit : ScanResult::NoHit;
        const std::size_t open = cutter_.openLineStart(from);
        keepLines(from, open);
        cutter_.keepFrom(open);
        from = 0;
    }
}

template <typename Visit>
bool MatchingLineSearch::handOver(std::size_t& from, bool& any, Visit& visit)
{
    for (;;) {
        for (; afterLeft_ > 0; --afterLeft_) {
            const auto line = shownLineFrom(from);
            if (!line)
                return true;
            // A line that holds the term is a match, context or not.
            if (!limitReached() && shownLineHolds(*line))
                break;
            if (handOverLine(*line, LineKind::Context, visit) == LinesWanted::NoMore)
                return false;
            from = line->next;
        }
        if (limitReached())
            return false;
        const std::size_t decided = from;
        auto line = nextMatchingLine(cutter_, *matcher_, from, &submatches_);
        if (!line) {
            // The lines passed over stay for the context before a later match.
            if (choice_.before > 0)
                from = decided;
            return true;
        }
        if (choice_.byLineFeeds) {
            line = widenToFileLine(*line, decided);
            from = line->next;
        }
        any = true;
        ++matches_;
        if (handOverContextBefore(decided, line->begin, visit) == LinesWanted::NoMore ||
            handOverLine(*line, LineKind::Match, visit) == LinesWanted::NoMore)
            return false;
        afterLeft_ = choice_.after;
    }
}

template <typename Visit>
LinesWanted MatchingLineSearch::handOverLine(const CutLine& line, LineKind kind, Visit& visit)
{
    const char* const text = cutter_.text();
    const std::span<const Submatch> submatches = kind == LineKind::Match ? std::span<const Submatch>(submatches_)
                                                                         : std::span<const Submatch>();
    return visit(ShownLine{cutter_.numberOf(line.begin), std::string_view(text + line.begin, line.length), submatches,
                           kind, cutter_.offsetOf(line.begin),
                           std::string_view(text + line.begin + line.length, line.next - line.begin - line.length)});
}

template <typename Visit>
LinesWanted MatchingLineSearch::handOverContextBefore(std::size_t from, std::size_t to, Visit& visit)
{
    if (choice_.before == 0)
        return LinesWanted::More;
    keepLines(from, to);
    for (const KeptLine& kept : kept_) {
        const std::string_view bytes(kept.bytes);
        if (visit(ShownLine{kept.number,
                            bytes.substr(0, kept.textLength),
                            {},
                            LineKind::Context,
                            kept.offset,
                            bytes.substr(kept.textLength)}) == LinesWanted::NoMore)
            return LinesWanted::NoMore;
    }
    kept_.clear();
    return LinesWanted::More;
}

} // namespace qen
