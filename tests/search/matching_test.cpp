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

// A line matches as the search matches it: both sides upper-cased when case
// is ignored, as they are when it must match.
bool lineMatches(const std::string& line, const std::string& term, bool matchCase)
{
    return matchCase ? findTerm(line, term) > 0 : findTerm(upperAnsi(line), upperAnsi(term)) > 0;
}

TEST(FindTerm, CaseModes)
{
    struct Case {
        std::string line, term;
        bool matchCase, matches;
    };
    const std::vector<Case> cases = {
        {"10 print x", "print", false, true},
        {"10 PRINT x", "print", false, true},
        {"10 Print x", "print", false, true},
        {"10 PRINT x", "print", true, false},
        {"10 Print x", "print", true, false},
        {"10 print x", "print", true, true},
        {"10 print x", "PRINT", true, false},
        {"\xC4rger", "\xE4rger", false, true},  // Ä / ä
        {"\xE4rger", "\xC4rger", false, true},
        {"\xC4rger", "\xE4rger", true, false},
        {"Stra\xDF" "e", "STRA\xDF" "E", false, true}, // ß has no capital
        {"STRASSE", "stra\xDF" "e", false, false},
        {"\xFF", "\xFF", false, true},  // ÿ has no capital in this rule
        {"\x9F", "\xFF", false, false},
        {"6 \xF7 2", "\xD7", false, true}, // ÷ becomes ×
        {"6 \xD7 2", "\xF7", false, true},
        {"6 \xD7 2", "\xF7", true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lineMatches(c.line, c.term, c.matchCase), c.matches)
            << '"' << c.line << "\" / \"" << c.term << "\" matchCase " << c.matchCase;
}

} // namespace
} // namespace qen
