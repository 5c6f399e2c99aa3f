#pragma once
// The matching rule of the search and the viewer: a line holds the term when
// the term's bytes stand in it as they are, or, when case is ignored, in its
// upper-cased form (upperAnsi), the term being upper-cased already.

#include "search/search_term.h"
#include "search/term_finder.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qen {

// 1-based position of the first occurrence of term in line; 0 when there is
// none or either is empty. Bytes are compared as they are.
int findTerm(std::string_view line, std::string_view term);

// The rule for one term in two steps. candidate() finds fast where in a
// block of a listing the term may stand: every place where a line holds it
// is one, and also places where the term runs across a line's end.
// lineHoldsTerm() decides for one line of the line rule; it alone says what
// a match is.
class TermMatcher {
public:
    explicit TermMatcher(const SearchTerm& term);

    // The first candidate in [begin, end), or nullptr.
    const char* candidate(const char* begin, const char* end) const { return finder_.find(begin, end); }

    // Whether line holds the term; with starts, also where each occurrence
    // begins, left to right, none overlapping the one before.
    bool lineHoldsTerm(std::string_view line, std::vector<std::size_t>* starts = nullptr) const;

    std::size_t termLength() const { return finder_.size(); }

private:
    TermFinder finder_;
};

} // namespace qen
