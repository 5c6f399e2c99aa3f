#pragma once
// Terms that are regular expressions in RE2's syntax, matched against a
// line's reading as Unicode text: a line read as Windows-1252 is matched as
// the characters it shows. RE2's time is linear in the text, so no pattern
// can hang a search.

#include "search/matcher.h"

namespace qen {

BuiltMatcher buildPatternMatcher(const MatchRequest& request);

} // namespace qen
