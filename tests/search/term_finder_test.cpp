#include "search/term_finder.h"
#include "system/ansi_text.h"

#include <gtest/gtest.h>

#include <random>

namespace qen {
namespace {

// The first occurrence by comparing at every start, case folded by upperAnsi.
const char* firstOccurrence(const std::string& block, const std::string& term, bool matchCase)
{
    const std::string folded = matchCase ? block : upperAnsi(block);
    const auto at = folded.find(term);
    return term.empty() || at == std::string::npos ? nullptr : block.data() + at;
}

// Blocks of bytes where the term's bytes and their other cases crowd, of
// lengths around the prefilter's steps of 16, 32 and 64 bytes.
TEST(TermFinder, FindsWhatComparingAtEveryStartFinds)
{
    std::mt19937 random(20240611);
    const std::string alphabet = "XxAa \r\n=1\xE4\xC4\xF7\xD7\xFF\xDF";
    const auto pick = [&](std::size_t below) {
        return std::uniform_int_distribution<std::size_t>(0, below - 1)(random);
    };
    int found = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string block(pick(200), ' ');
        for (char& c : block)
            c = alphabet[pick(alphabet.size())];
        const bool matchCase = round % 2 == 0;
        std::string term(1 + pick(6), ' ');
        for (char& c : term)
            c = alphabet[pick(alphabet.size())];
        if (!matchCase)
            term = upperAnsi(term);
        const TermFinder finder(term, matchCase ? ByteFold::None : ByteFold::Windows1252);
        const char* expected = firstOccurrence(block, term, matchCase);
        ASSERT_EQ(finder.find(block.data(), block.data() + block.size()), expected)
            << "round " << round << " block of " << block.size() << " term of " << term.size();
        found += expected != nullptr;
    }
    EXPECT_GT(found, 2000);
}

TEST(TermFinder, FoldsCaseInTheComparisonOnly)
{
    const std::string block = "10 x = SoundEx(\xE4rger) \xF7";
    const TermFinder ignoring("soundex(\xE4", ByteFold::Windows1252);
    EXPECT_EQ(ignoring.find(block.data(), block.data() + block.size()), block.data() + 7);
    const TermFinder matching("SOUNDEX", ByteFold::None);
    EXPECT_EQ(matching.find(block.data(), block.data() + block.size()), nullptr);
    const TermFinder sign("\xD7", ByteFold::Windows1252);
    EXPECT_EQ(sign.find(block.data(), block.data() + block.size()), block.data() + block.size() - 1);
    EXPECT_EQ(block, "10 x = SoundEx(\xE4rger) \xF7");
}

// In UTF-8 the small letters of U+00E0-U+00FE differ from their capitals in
// bit 0x20 of their second byte, as ASCII letters do in theirs.
TEST(TermFinder, FoldsUtf8LettersByTheirSecondByte)
{
    // clang-format off
    const std::string block = "x gr\xC3\xB6\xC3\x9F" "e GR\xC3\x96\xC3\x9F" "E \xC3\xBF";
    const TermFinder finder("gr\xC3\xB6\xC3\x9F" "e", ByteFold::Utf8);
    // clang-format on
    const char* const end = block.data() + block.size();
    const char* first = finder.find(block.data(), end);
    ASSERT_EQ(first, block.data() + 2);
    EXPECT_EQ(finder.find(first + 1, end), block.data() + 10);
    // y with diaeresis has no capital in the rule: its byte stays.
    EXPECT_EQ(TermFinder("\xC5\xB8", ByteFold::Utf8).find(block.data(), end), nullptr);
    EXPECT_EQ(TermFinder("\xC3\xBF", ByteFold::Utf8).find(block.data(), end), block.data() + block.size() - 2);
}

TEST(TermFinder, CountsTheVariablesOfListingsAsCommon)
{
    EXPECT_GT(commonnessInListings('X'), commonnessInListings('Q'));
    EXPECT_GT(commonnessInListings(' '), commonnessInListings('X'));
    EXPECT_GT(commonnessInListings('E'), commonnessInListings('x'));
    EXPECT_GT(commonnessInListings('q'), commonnessInListings('\x01'));
}

} // namespace
} // namespace qen
