#include "search/matching.h"

namespace qen {

int findTerm(std::string_view line, std::string_view term)
{
    if (term.empty() || line.empty())
        return 0;
    const auto at = line.find(term);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

TermMatcher::TermMatcher(const SearchTerm& term) : finder_(term) {}

bool TermMatcher::lineHoldsTerm(std::string_view line, std::vector<std::size_t>* starts) const
{
    const char* const begin = line.data();
    const char* const end = begin + line.size();
    const char* at = finder_.find(begin, end);
    if (at == nullptr || starts == nullptr)
        return at != nullptr;
    starts->clear();
    for (; at != nullptr; at = finder_.find(at + finder_.size(), end))
        starts->push_back(static_cast<std::size_t>(at - begin));
    return true;
}

} // namespace qen
