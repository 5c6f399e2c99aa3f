#include "search/listing_lines.h"

namespace qen {

MatchingLineSearch::MatchingLineSearch(const SearchTerm& term, const std::atomic<bool>& stop)
    : matcher_(term), cutter_(LineNumbers::Counted), stop_(stop)
{
}

} // namespace qen
