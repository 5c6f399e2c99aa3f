/*
 * Finds a term within one line, either by plain bytes or by the rule SearchTerm keeps.
 */
#include "search/matching.h"

namespace qen {

int findTerm(std::string_view line, std::string_view term)
{
    // find() would place an empty term at byte 0, which would read as position 1.
    if (term.empty() || line.empty())
        return 0;
    const auto at = line.find(term);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

bool TermMatcher::lineHoldsTerm(std::string_view line, std::vector<Submatch>* submatches, std::size_t from) const
{
    auto found = term_.firstIn(line, from);
    // Without an occurrence, submatches keeps its earlier content.
    if (!found || submatches == nullptr)
        return found.has_value();
    submatches->clear();
    for (; found; found = term_.firstIn(line, found->end))
        submatches->push_back(*found);
    return true;
}

} // namespace qen
