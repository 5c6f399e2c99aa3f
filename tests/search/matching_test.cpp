/*
 * Checks findTerm, which gives the place of a term's first occurrence in a line, counted from 1,
 * or 0 for none.
 */
#include "search/matching.h"

#include <gtest/gtest.h>

namespace qen {
namespace {

TEST(FindTerm, PositionOfTheFirstOccurrence)
{
    struct Case {
        std::string line, term;
        int position;
    };
    // In "xxab" two bytes stand before "ab", hence 3. An empty term counts as not found, even in
    // an empty line.
    const std::vector<Case> cases = {
        {"xxab", "ab", 3},
        {"abab", "ab", 1},
        {"a", "ab", 0},
        {"ab", "ab", 1},
        {"", "a", 0},
        {"abc", "", 0},
        {"", "", 0},
        {"a   b", "  ", 2},
        {"a b", "  ", 0},
        {"10 print x", "PRINT", 0},
        {std::string("a\0b", 3), std::string("\0b", 2), 2},
        {"\xE4\xC4", "\xC4", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findTerm(c.line, c.term), c.position) << '"' << c.line << "\" / \"" << c.term << '"';
}

} // namespace
} // namespace qen
