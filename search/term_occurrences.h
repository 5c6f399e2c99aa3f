#pragma once
// The occurrences of several terms in one line as one list: left to right,
// none overlapping the one before, and of two that begin at one place the
// longer. Empty occurrences (a pattern that matches nothing at all) are
// not listed; the line holds them all the same.

#include "search/search_term.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace qen {

// firstOf(term, from): the first occurrence of that term that begins at
// byte from or later, or none. next(at): the byte after the character at
// `at`, for stepping past an empty occurrence. True when any occurrence was
// found.
template <typename FirstOf, typename Next>
bool mergedOccurrences(std::size_t termCount, std::string_view line, std::size_t from, FirstOf firstOf, Next next,
                       std::vector<Submatch>& occurrences)
{
    occurrences.clear();
    std::vector<std::optional<Submatch>> nextOf(termCount);
    for (std::size_t term = 0; term < termCount; ++term)
        nextOf[term] = firstOf(term, from);
    bool any = false;
    for (;;) {
        std::optional<Submatch> chosen;
        for (const auto& candidate : nextOf)
            if (candidate && (!chosen || candidate->begin < chosen->begin ||
                              (candidate->begin == chosen->begin && candidate->end > chosen->end)))
                chosen = candidate;
        if (!chosen)
            return any;
        any = true;
        std::size_t resume = chosen->end;
        if (chosen->begin == chosen->end) {
            if (chosen->begin >= line.size())
                return true;
            resume = next(chosen->begin);
        } else {
            occurrences.push_back(*chosen);
        }
        for (std::size_t term = 0; term < termCount; ++term)
            if (nextOf[term] && nextOf[term]->begin < resume)
                nextOf[term] = firstOf(term, resume);
    }
}

} // namespace qen
