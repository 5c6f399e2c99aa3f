#pragma once
// The matching rule of the search and the viewer, on the term's rule
// (search_term.h), and the byte position of the older rule.

#include "search/search_term.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qen {

// 1-based position of the first occurrence of term in line; 0 when there is
// none or either is empty. Bytes are compared as they are.
int findTerm(std::string_view line, std::string_view term);

// The rule for one term in two steps (search_term.h). candidate() finds
// fast where in a block of a listing the term may stand: every place where a
// line holds it is one, and also places where the term runs across a line's
// end or stands in a way the rule turns away. lineHoldsTerm() decides for one
// line of the line rule; it alone says what a match is.
class TermMatcher {
public:
    explicit TermMatcher(const SearchTerm& term) : term_(term) {}

    // The first candidate in [begin, end), or nullptr.
    const char* candidate(const char* begin, const char* end) const { return term_.findCandidate(begin, end); }

    // Whether line holds the term at byte from or after it; with
    // submatches, also where each occurrence lies, left to right, none
    // overlapping the one before.
    bool lineHoldsTerm(std::string_view line, std::vector<Submatch>* submatches = nullptr, std::size_t from = 0) const;

    const SearchTerm& term() const { return term_; }

private:
    SearchTerm term_;
};

} // namespace qen
