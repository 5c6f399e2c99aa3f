/*
 * Substring search through find(), its npos folded into 0.
 */
#include "search/matching.h"

namespace qen {

int findTerm(std::string_view line, std::string_view term)
{
    // Without this, an empty term would yield 1.
    if (term.empty() || line.empty())
        return 0;
    const auto at = line.find(term);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

} // namespace qen
