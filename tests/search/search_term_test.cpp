/*
 * Checks where a search term is found in the bytes of a listing line, read as Windows-1252 or
 * UTF-8, with and without case folding and word boundaries. A table of lines with written-out
 * answers is run through the term and through a reference matcher, so both are held to the same
 * answers. Randomly mixed lines then compare the term with that reference, a comparison that
 * stands on the table having checked it. The remaining tests cover the candidate search that comes
 * before exact matching, empty terms, terms given in Windows-1252, and which code points count as
 * word characters.
 */
#include "search/search_term.h"
#include "search/word_characters.h"

#include "tests/support/case_names.h"
#include "tests/support/matching_reference.h"

#include <gtest/gtest.h>

#include <random>

namespace qen {
namespace {

using Occurrences = std::vector<Submatch>;

// Gives the occurrences as plain begin and end pairs, the form in which they are compared with the
// reference's answer.
std::vector<std::pair<std::size_t, std::size_t>> asPairs(const Occurrences& occurrences)
{
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (const Submatch& s : occurrences)
        pairs.emplace_back(s.begin, s.end);
    return pairs;
}

// Every occurrence, left to right, each beginning after the one before ends.
Occurrences occurrencesOf(const SearchTerm& term, std::string_view line)
{
    Occurrences found;
    // The whole line is passed each time with a start offset, not a shortened line, so the bytes
    // before the offset stay visible to the term. Going on from end keeps occurrences apart: "aa"
    // in "aaaaa" gives 0-2, then 2-4, and the one byte left at 4 ends the loop. An occurrence of
    // no bytes would repeat forever, so the loop relies on an empty term being found nowhere.
    for (auto occurrence = term.firstIn(line); occurrence; occurrence = term.firstIn(line, occurrence->end))
        found.push_back(*occurrence);
    return found;
}

struct MatchCase {
    std::string name;
    std::string line;
    std::string term; // UTF-8
    CaseMode caseMode;
    TermExtent extent;
    // Offsets count bytes of the line, not characters, and end is one past the last byte. The same
    // word after ten bytes of program text is therefore {10, 15} in Windows-1252 but {10, 17} in
    // UTF-8, where ö and ß take two bytes each.
    Occurrences expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MatchCase. Without it a failing row would be shown as a dump of the object's bytes.
void PrintTo(const MatchCase& c, std::ostream* out)
{
    *out << c.name;
}

constexpr auto Match = CaseMode::Match;
constexpr auto Ignore = CaseMode::Ignore;
constexpr auto Anywhere = TermExtent::Anywhere;
constexpr auto Word = TermExtent::WholeWord;

// Lines are bytes as a listing holds them: "\xF6" is ö in Windows-1252,
// "\xC3\xB6" ö in UTF-8.
// clang-format off
const std::vector<MatchCase> matchCases = {
    {"Windows-1252 line", "10 PRINT \"Gr\xF6\xDF" "e\"", "Größe", Match, Anywhere, {{10, 15}}},
    {"UTF-8 line", "10 PRINT \"Gr\xC3\xB6\xC3\x9F" "e\"", "Größe", Match, Anywhere, {{10, 17}}},
    {"Windows-1252 line ignoring case", "gr\xD6\xDF" "E", "GRößE", Ignore, Anywhere, {{0, 5}}},
    {"UTF-8 line ignoring case", "gr\xC3\x96\xC3\x9F" "E", "GRößE", Ignore, Anywhere, {{0, 7}}},
    {"case matters", "Gr\xC3\xB6\xC3\x9F" "e", "GRÖßE", Match, Anywhere, {}},
    {"sharp s has no capital", "GR\xC3\x96SSE", "größe", Ignore, Anywhere, {}},
    {"s caron Windows-1252", "\x9A", "š", Match, Anywhere, {{0, 1}}},
    {"s caron does not fold", "\x9A", "Š", Ignore, Anywhere, {}},
    {"s caron UTF-8", "\xC5\xA1", "š", Ignore, Anywhere, {{0, 2}}},
    {"s caron UTF-8 does not fold", "\xC5\xA1", "Š", Ignore, Anywhere, {}},
    {"y diaeresis Windows-1252 does not fold", "\xFF", "Ÿ", Ignore, Anywhere, {}},
    {"y diaeresis UTF-8 matches itself", "\xC3\xBF", "ÿ", Ignore, Anywhere, {{0, 2}}},
    {"y diaeresis UTF-8 does not fold", "\xC3\xBF", "Ÿ", Ignore, Anywhere, {}},
    {"division sign folds to times Windows-1252", "\xF7", "×", Ignore, Anywhere, {{0, 1}}},
    {"division sign folds to times UTF-8", "\xC3\xB7", "×", Ignore, Anywhere, {{0, 2}}},
    {"continuation byte is no s caron", "\xC3\x9A", "š", Ignore, Anywhere, {}},
    {"U acute UTF-8 folds", "\xC3\x9A", "ú", Ignore, Anywhere, {{0, 2}}},
    {"UTF-8 bytes are not read as Windows-1252", "Gr\xC3\xB6\xC3\x9F" "e", "Ã", Ignore, Anywhere, {}},
    {"euro UTF-8 lead byte does not fold", "\xE2\x82\xAC", "â‚¬", Ignore, Anywhere, {}},
    {"A tilde in Windows-1252", "\xC3\xB6\xE4x", "Ã", Ignore, Anywhere, {{0, 1}}},
    {"outside Windows-1252 in UTF-8", "10 \xC5\x81 \"Hallo\"", "Ł", Match, Anywhere, {{3, 5}}},
    {"outside Windows-1252 in a Windows-1252 line", "10 ? \"Hallo\" \xE4", "Ł", Match, Anywhere, {}},
    {"outside Windows-1252 does not fold", "\xC5\x81", "ł", Ignore, Anywhere, {}},
    {"cut head read apart", "\xB6Gr\xC3\xB6\xC3\x9F" "e", "Größe", Match, Anywhere, {{1, 8}}},
    {"cut head not joined to UTF-8", "\xB6Gr\xC3\xB6", "¶Grö", Match, Anywhere, {}},
    {"cut head joined to ASCII", "\xB6Gr\xC3\xB6", "¶Gr", Match, Anywhere, {{0, 3}}},
    {"cut tail joined to ASCII", "REM Ma\xDF", "maß", Ignore, Anywhere, {{4, 7}}},
    {"cut head in Windows-1252", "\xB6Gr\xC3\xB6", "¶", Match, Anywhere, {{0, 1}}},
    {"cut tail in Windows-1252", "Gr\xC3\xB6\xC3\x9F" "e\xC3", "Ã", Match, Anywhere, {{7, 8}}},
    {"ASCII ignoring case", "print Print PRINT", "PRINT", Ignore, Anywhere, {{0, 5}, {6, 11}, {12, 17}}},
    {"ASCII case matters", "print Print PRINT", "PRINT", Match, Anywhere, {{12, 17}}},
    {"none overlapping", "aaaaa", "aa", Match, Anywhere, {{0, 2}, {2, 4}}},
    {"term longer than line", "PRIN", "PRINT", Match, Anywhere, {}},
    {"empty line", "", "PRINT", Match, Anywhere, {}},
    {"blanks", "a   b", "  ", Match, Anywhere, {{1, 3}}},
    {"word", "10 PRINT PRINTER$", "PRINT", Match, Word, {{3, 8}}},
    {"word at both ends", "PRINT", "PRINT", Match, Word, {{0, 5}}},
    {"underscore joins", "PRINT_X", "PRINT", Match, Word, {}},
    {"digit joins", "X1PRINT", "PRINT", Match, Word, {}},
    {"word after a failed one", "PRINTPRINT PRINT", "PRINT", Match, Word, {{11, 16}}},
    {"Windows-1252 letter joins", "\xE4PRINT", "PRINT", Match, Word, {}},
    {"Windows-1252 s caron joins", "\x9APRINT", "PRINT", Match, Word, {}},
    {"Windows-1252 dash parts", "\x97PRINT\xD7", "PRINT", Match, Word, {{1, 6}}},
    {"UTF-8 letter joins", "\xC3\xA4PRINT", "PRINT", Match, Word, {}},
    {"letter outside Windows-1252 joins", "PRINT\xC5\x81", "PRINT", Match, Word, {}},
    {"UTF-8 dash parts", "\xE2\x80\x94PRINT\xE2\x80\x94", "PRINT", Match, Word, {{3, 8}}},
    {"word of other letters", "(Gr\xC3\xB6\xC3\x9F" "e) Gr\xC3\xB6\xC3\x9F" "enangabe", "Größe", Match, Word, {{1, 8}}},
    {"word of other letters ignoring case", "GR\xD6\xDF" "E,gr\xF6\xDF" "ex", "größe", Ignore, Word, {{0, 5}}},
    {"word ignoring case", "Print printer", "PRINT", Ignore, Word, {{0, 5}}},
};
// clang-format on

class MatchTable : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchTable, OccurrencesAsTheLineIsRead)
{
    const MatchCase& c = GetParam();
    const SearchTerm term(c.term, c.caseMode, c.extent);
    EXPECT_EQ(occurrencesOf(term, c.line), c.expected);
    // isIn must give the same verdict as the list of occurrences, including for rows that expect
    // none.
    EXPECT_EQ(term.isIn(c.line), !c.expected.empty());
    const test::ReferenceOptions options{c.caseMode == Ignore, c.extent == Word};
    // The reference has to give the table's answer as well. If only this line fails, the reference
    // and the table disagree while the term itself is right.
    EXPECT_EQ(test::referenceOccurrences(c.line, c.term, options), asPairs(c.expected)) << "the reference disagrees";
}

// Row names become test names with every other character turned into '_', so "UTF-8 line" runs as
// UTF_8_line. Names that differ only in such characters would collide, and GoogleTest refuses
// duplicates.
INSTANTIATE_TEST_SUITE_P(SearchTerm, MatchTable, ::testing::ValuesIn(matchCases), test::ByCaseName());

// An ASCII term has the same bytes in both encodings, five for PRINT. "Größe" is five bytes in
// Windows-1252 and seven in UTF-8, and the longer one counts.
TEST(SearchTerm, AsciiTermIsOneByteForm)
{
    EXPECT_EQ(SearchTerm("PRINT", Ignore).longestForm(), 5u);
    EXPECT_EQ(SearchTerm("Größe", Match).longestForm(), 7u);
}

TEST(SearchTerm, TermThatIsNotUtf8IsReadAsWindows1252)
{
    // clang-format off
    const SearchTerm term("Gr\xF6\xDF" "e", Match);
    // The term's text is handed back as UTF-8 even though it was given in Windows-1252.
    EXPECT_EQ(term.text(), "Größe");
    EXPECT_EQ(term.matchedText(), "Größe");
    // When case is ignored, the matched text shows what folding does: g, r, ö and e become
    // capitals, while ß, ÿ, š and Ł stay as they are. The table's rows on s caron and y diaeresis
    // rest on the same rule.
    EXPECT_EQ(SearchTerm("Größe ÿ š Ł", Ignore).matchedText(), "GRÖßE ÿ š Ł");
    // However the term was encoded when given, it is found in lines of either encoding.
    EXPECT_TRUE(term.isIn("Gr\xC3\xB6\xC3\x9F" "e"));
    EXPECT_TRUE(term.isIn("Gr\xF6\xDF" "e"));
    // clang-format on
}

TEST(SearchTerm, EmptyTermIsNowhere)
{
    const SearchTerm term("", Ignore);
    EXPECT_TRUE(term.empty());
    EXPECT_FALSE(term.isIn("anything"));
    const std::string block = "anything";
    // The candidate search has to report nothing too; a caller looping over candidates would
    // otherwise stop at every byte of the block.
    EXPECT_EQ(term.findCandidate(block.data(), block.data() + block.size()), nullptr);
}

TEST(SearchTerm, FirstOccurrenceFromAByte)
{
    const SearchTerm term("ö", Ignore);
    const std::string line = "\xC3\xB6 \xC3\x96";
    EXPECT_EQ(term.firstIn(line, 0), (Submatch{0, 2}));
    // Offset 1 lies inside the two bytes of the first ö, so that letter no longer counts and the
    // capital at 3-5 is the next occurrence.
    EXPECT_EQ(term.firstIn(line, 1), (Submatch{3, 5}));
    // An offset equal to the line's length is allowed and finds nothing, which is what
    // occurrencesOf relies on when a match ends the line.
    EXPECT_EQ(term.firstIn(line, 5), std::nullopt);
}

TEST(SearchTerm, CandidatesOfTwoFormsComeInBlockOrder)
{
    // Far apart, so that the two forms are looked for over several stretches.
    // clang-format off
    const std::string block = std::string(10000, 'x') + "Gr\xC3\xB6\xC3\x9F" "e\n" + std::string(9000, 'y') +
                              "GR\xD6\xDF" "E\n" + std::string(100, 'z') + "gr\xC3\xB6\xC3\x9F" "E";
    // clang-format on
    const SearchTerm term("GRößE", Ignore);
    const char* const end = block.data() + block.size();
    std::vector<std::size_t> found;
    // The search resumes one byte after the last candidate, not after its end, because a candidate
    // is only a possible start and its length is not known here.
    for (const char* at = term.findCandidate(block.data(), end); at != nullptr; at = term.findCandidate(at + 1, end))
        found.push_back(static_cast<std::size_t>(at - block.data()));
    // The first form starts after 10000 bytes. Its seven bytes, a line feed and 9000 more lead to
    // 19008, and five bytes, a line feed and 100 more lead to 19114. Looking for one encoding to
    // the end before the other would report 19114 ahead of 19008.
    EXPECT_EQ(found, (std::vector<std::size_t>{10000, 19008, 19114}));
}

// Lines made of pieces of every kind, valid UTF-8 or not, and terms taken
// from what the lines show: the rule and the reference agree on every one.
TEST(SearchTerm, AgreesWithTheReferenceOnMixedLines)
{
    const std::vector<std::string> utf8Pieces = {"\xC3\xB6", "\xC3\x96", "\xC5\xA1", "\xC5\xA0",     "\xC3\xBF",
                                                 "\xC5\xB8", "\xC5\x81", "\xC5\x82", "\xE2\x80\x94", "\xE2\x82\xAC",
                                                 "\xC3\xB7", "\xC3\x97", "\xC3\x9A"};
    // Some of these bytes form valid UTF-8 when they happen to meet: "\xC3" followed by "\xB6" is
    // ö, so a line can change its reading by chance.
    const std::vector<std::string> bytePieces = {"\xF6", "\xD6", "\x9A", "\x8A", "\xFF", "\x9F",
                                                 "\xF7", "\xD7", "\xC3", "\xB6", "\x80", "\xE4"};
    const std::vector<std::string> asciiPieces = {"P", "R", "p", "r", "_", " ", "1", "x", "\t"};
    const std::vector<std::string> termPieces = {"ö", "Ö", "š", "Š", "ÿ", "Ÿ", "Ł", "ł", "—", "€", "÷",
                                                 "×", "Ú", "P", "r", "_", " ", "1", "Ã", "¶", "ä", "Ä"};
    // The seed is fixed and the numbers are reduced with % instead of a library distribution,
    // whose results may differ between standard libraries, so a failing round comes back on every
    // run.
    std::mt19937 random(19);
    const auto pick = [&](const std::vector<std::string>& from) { return from[random() % from.size()]; };
    for (int round = 0; round < 20000; ++round) {
        std::string line;
        // Only these rounds may draw loose bytes. In the others the third kind falls back to
        // ASCII, so the line is valid UTF-8 from end to end.
        const bool windows1252 = random() % 2 == 0;
        // From 0 to 11 pieces, so empty lines occur as well.
        for (int n = static_cast<int>(random() % 12); n > 0; --n) {
            const unsigned kind = random() % 3;
            line += kind == 0     ? pick(asciiPieces)
                    : kind == 1   ? pick(utf8Pieces)
                    : windows1252 ? pick(bytePieces)
                                  : pick(asciiPieces);
        }
        std::string termText;
        // At least one piece, so the term is never empty here.
        for (int n = 1 + static_cast<int>(random() % 3); n > 0; --n)
            termText += pick(termPieces);
        // Inside braces the two draws are made from left to right, which keeps the sequence of
        // random numbers the same for every compiler.
        const test::ReferenceOptions options{random() % 2 == 0, random() % 2 == 0};
        const SearchTerm term(termText, options.ignoreCase ? Ignore : Match, options.wholeWord ? Word : Anywhere);
        const auto expected = test::referenceOccurrences(line, termText, options);
        ASSERT_EQ(asPairs(occurrencesOf(term, line)), expected) << "line [" << line << "] term [" << termText << "]";
        // A candidate may turn out to be no match, so where nothing is expected there is nothing
        // to require of findCandidate.
        if (expected.empty())
            continue;
        const char* candidate = term.findCandidate(line.data(), line.data() + line.size());
        ASSERT_NE(candidate, nullptr) << "line [" << line << "] term [" << termText << "]";
        // A candidate may lie before the first true occurrence but not after it, since a search
        // that starts at the candidate would then miss that occurrence.
        ASSERT_LE(static_cast<std::size_t>(candidate - line.data()), expected.front().first);
    }
}

TEST(WordCharacters, LettersAndDigitsOfEveryScript)
{
    for (char32_t code = 0; code < 0x110000; ++code) {
        // Surrogates are not characters of their own and have no valid UTF-8 form, so they are
        // left out.
        if (code >= 0xD800 && code <= 0xDFFF)
            continue;
        ASSERT_EQ(isWordCharacter(code), test::referenceWordCharacter(code)) << std::hex << static_cast<unsigned>(code);
    }
}

} // namespace
} // namespace qen
