#pragma once
// A run of plain characters that every match of a regular expression holds,
// found from the pattern's text alone: lines without it cannot match, so a
// block is searched for it with the fast finders and only its lines go to
// the regular expression.

#include "search/search_term.h"

#include <optional>
#include <string>

namespace qen {

// The longest such run of ASCII characters, or none where the pattern's
// text does not show one plainly (an alternative at its top, flags, a run
// of a single character). With case ignored, a run never holds the letters
// whose folding reaches beyond ASCII (k and s), so that the run's folding by
// the listings' rule finds every line RE2's folding could match.
std::optional<std::string> requiredLiteral(const std::string& pattern, CaseMode caseMode);

} // namespace qen
