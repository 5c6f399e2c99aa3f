#include "search/listing_lines.h"

#include <algorithm>
#include <utility>

namespace qen {

MatchingLineSearch::MatchingLineSearch(std::shared_ptr<const Matcher> matcher, const LineChoice& choice,
                                       const std::atomic<bool>& stop)
    : matcher_(std::move(matcher)), choice_(choice),
      cutter_(choice.byLineFeeds ? LineNumbers::ByLineFeeds : LineNumbers::Counted), stop_(stop)
{
}

bool MatchingLineSearch::shownLineHolds(const CutLine& line) const
{
    const char* const text = cutter_.text();
    if (!choice_.byLineFeeds)
        return matcher_->lineHolds(std::string_view(text + line.begin, line.length));
    for (auto piece = cutter_.lineFrom(line.begin); piece && piece->begin < line.next;
         piece = cutter_.lineFrom(piece->next))
        if (matcher_->lineHolds(std::string_view(text + piece->begin, piece->length)))
            return true;
    return false;
}

CutLine MatchingLineSearch::widenToFileLine(const CutLine& piece, std::size_t from)
{
    const std::size_t start = cutter_.fileLineStartOf(piece.begin, from);
    // The text held completes every line that a piece is cut from.
    const CutLine whole = *cutter_.fileLineFrom(start);
    for (Submatch& submatch : submatches_) {
        submatch.begin += piece.begin - start;
        submatch.end += piece.begin - start;
    }
    // No piece of the line before this one holds a term: the search passed
    // them.
    const char* const text = cutter_.text();
    for (auto next = cutter_.lineFrom(piece.next); next && next->begin < whole.next;
         next = cutter_.lineFrom(next->next)) {
        pieceSubmatches_.clear();
        if (!matcher_->lineHolds(std::string_view(text + next->begin, next->length), &pieceSubmatches_))
            continue;
        for (const Submatch& submatch : pieceSubmatches_)
            submatches_.push_back({submatch.begin + next->begin - start, submatch.end + next->begin - start});
    }
    return whole;
}

void MatchingLineSearch::keepLines(std::size_t from, std::size_t to)
{
    if (choice_.before == 0)
        return;
    // Only the last lines before `to` can be wanted: back that many lines,
    // and cut from there.
    std::size_t begin = to;
    for (std::size_t back = 0; back < choice_.before && begin > from; ++back)
        begin = shownLineStartOf(begin - 1, from);
    const char* const text = cutter_.text();
    for (auto line = shownLineFrom(begin); line && line->begin < to; line = shownLineFrom(line->next)) {
        if (kept_.size() == choice_.before)
            std::rotate(kept_.begin(), kept_.begin() + 1, kept_.end());
        else
            kept_.emplace_back();
        KeptLine& kept = kept_.back();
        kept.number = cutter_.numberOf(line->begin);
        kept.offset = cutter_.offsetOf(line->begin);
        kept.bytes.assign(text + line->begin, line->next - line->begin);
        kept.textLength = line->length;
    }
}

} // namespace qen
