#include "search/listing_lines.h"

#include <algorithm>
#include <utility>

namespace qen {

MatchingLineSearch::MatchingLineSearch(std::shared_ptr<const Matcher> matcher, const LineChoice& choice,
                                       const std::atomic<bool>& stop)
    : matcher_(std::move(matcher)), choice_(choice), cutter_(LineNumbers::Counted), stop_(stop)
{
}

void MatchingLineSearch::keepLines(std::size_t from, std::size_t to)
{
    if (choice_.before == 0)
        return;
    // Only the last lines before `to` can be wanted: back that many lines,
    // and cut from there.
    std::size_t begin = to;
    for (std::size_t back = 0; back < choice_.before && begin > from; ++back)
        begin = cutter_.lineStartOf(begin - 1, from);
    const char* const text = cutter_.text();
    for (auto line = cutter_.lineFrom(begin); line && line->begin < to; line = cutter_.lineFrom(line->next)) {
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
