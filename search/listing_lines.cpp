#include "search/listing_lines.h"

namespace qen {

void MatchedLines::add(const MatchingLine& line)
{
    entries_.push_back({line.number, texts_.size(), line.text.size(), starts_.size(), line.starts.size()});
    texts_.append(line.text);
    starts_.insert(starts_.end(), line.starts.begin(), line.starts.end());
}

void MatchedLines::append(const MatchedLines& other)
{
    for (std::size_t i = 0; i < other.size(); ++i)
        add(other[i]);
}

void MatchedLines::clear()
{
    texts_.clear();
    starts_.clear();
    entries_.clear();
}

MatchingLine MatchedLines::operator[](std::size_t index) const
{
    const Entry& entry = entries_[index];
    return {entry.number, std::string_view(texts_).substr(entry.textBegin, entry.textLength),
            std::span<const std::size_t>(starts_).subspan(entry.startsBegin, entry.startsCount)};
}

MatchingLineSearch::MatchingLineSearch(const SearchTerm& term, const std::atomic<bool>& stop)
    : matcher_(term), cutter_(LineNumbers::Counted), stop_(stop)
{
}

} // namespace qen
