#pragma once
// Fixed terms, each matched by the term's rule (search_term.h). One term is
// the common case and stays the plain path of its finders.

#include "search/matcher.h"

#include <memory>

namespace qen {

std::shared_ptr<const Matcher> buildFixedTermMatcher(const MatchRequest& request);

} // namespace qen
