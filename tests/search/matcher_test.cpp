/*
 * Checks what it means for a line, and for a whole listing, to hold the terms asked for. A request
 * is built into a matcher, which is asked about single lines in UTF-8 or Windows-1252, or handed
 * to the scanner and the line search, which apply it to files. Tables give the expected
 * occurrences; random data is then judged by the reference's cutting of lines and by a second
 * pattern engine. The last tests cover the literal read from a pattern and requests that want
 * every term.
 */
#include "search/listing_lines.h"
#include "search/listing_scan.h"
#include "search/matcher.h"
#include "search/pattern_literal.h"
#include "system/file_reader.h"
#include "system/windows1252.h"

#include "tests/support/case_names.h"
#include "tests/support/generated_listings.h"
#include "tests/support/line_rule_reference.h"
#include "tests/support/matching_reference.h"
#include "tests/support/temp_tree.h"
#include "tests/support/value_lists.h"

#include <gtest/gtest.h>

#include <random>

namespace qen {
namespace {

using test::TempTree;
using test::xs;
using Spans = std::vector<std::pair<std::size_t, std::size_t>>;

const std::atomic<bool> goOn{false};

// What was asked; the tables leave out what they do not need.
using Asked = MatchRequest;

std::shared_ptr<const Matcher> built(const Asked& asked)
{
    const BuiltMatcher result = buildMatcher(asked);
    // The message reads the error only when the expectation fails, which is when there is one.
    EXPECT_FALSE(result.error) << result.error->term << ": " << result.error->reason;
    return result.matcher;
}

// Gives the occurrences as byte offsets into the line, the end being one past the last byte. An
// empty result does not prove that the line was refused: a pattern that matches nothing at all
// holds a line without an occurrence to show.
Spans occurrencesOf(const Matcher& matcher, std::string_view line)
{
    std::vector<Submatch> found;
    Spans spans;
    if (matcher.lineHolds(line, &found))
        for (const Submatch& s : found)
            spans.emplace_back(s.begin, s.end);
    return spans;
}

// Turns the UTF-8 of the literals in this file into one byte per character, so "Größe" shrinks
// from 7 bytes to 5. The loop has no step of its own, as nextUtf8CodePoint() moves the position
// on. Every character must exist in Windows-1252, because the converted value is used without a
// check.
std::string windows1252(std::string_view utf8)
{
    std::string bytes;
    for (std::size_t at = 0; at < utf8.size();)
        bytes.push_back(static_cast<char>(*unicodeToWindows1252(*nextUtf8CodePoint(utf8, at))));
    return bytes;
}

// One request, one line and its expected occurrences, counted in bytes of the line as given. The
// same text therefore has different ends in the two encodings: PRÜFE in "10 PRÜFE" is 3 to 9 in
// UTF-8, where Ü takes two bytes, and 3 to 8 in Windows-1252.
struct OccurrenceCase {
    std::string name;
    Asked asked;
    std::string line;
    Spans expected;
};

void PrintTo(const OccurrenceCase& c, std::ostream* out)
{
    *out << c.name;
}

class Occurrences : public testing::TestWithParam<OccurrenceCase> {};

// Where a line holds the terms: every occurrence of every term, left to
// right, none overlapping the one before, the longer of two at one start.
TEST_P(Occurrences, AreEveryTermsLeftmostFirst)
{
    const OccurrenceCase& c = GetParam();
    const auto matcher = built(c.asked);
    EXPECT_EQ(occurrencesOf(*matcher, c.line), c.expected);
    // Asked without a list, the matcher must give the same answer as with one. This also limits
    // the table: a row such as "X*" on "AB" cannot stand in it, since the line is held but no
    // occurrence is listed.
    EXPECT_EQ(matcher->lineHolds(c.line), !c.expected.empty());
}

const Asked gosubOrGoto{{"GOSUB", "GOTO"}};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Matcher, Occurrences,
    testing::Values(
        OccurrenceCase{"two terms in their order", gosubOrGoto, "10 GOTO 20: GOSUB 30", {{3, 7}, {12, 17}}},
        OccurrenceCase{"neither term", gosubOrGoto, "10 GOS UB", {}},
        OccurrenceCase{"the longer of two at one start", {{"GO", "GOSUB"}}, "GOSUB GO", {{0, 5}, {6, 8}}},
        OccurrenceCase{"none overlaps the one before", {{"AB", "BC"}}, "ABC BC", {{0, 2}, {4, 6}}},
        OccurrenceCase{"case ignored for every term",
                       {{"print", "Locate"}, TermSyntax::Fixed, CaseMode::Ignore},
                       "Print: LOCATE 1",
                       {{0, 5}, {7, 13}}},
        OccurrenceCase{"whole words of several terms",
                       {{"GO", "TO"}, TermSyntax::Fixed, CaseMode::Match, TermExtent::WholeWord},
                       "GOTO GO TO",
                       {{5, 7}, {8, 10}}},
        OccurrenceCase{"a term beyond ASCII in a Windows-1252 line",
                       {{"Größe", "X"}},
                       windows1252("10 Größe = X"),
                       {{3, 8}, {11, 12}}},
        OccurrenceCase{"a pattern", {{"GOSUB +[0-9]+"}, TermSyntax::Pattern}, "GOSUB 100: GOSUB  20", {{0, 9}, {11, 20}}},
        OccurrenceCase{"a class beyond ASCII in UTF-8",
                       {{"PR[ÜÖ]FE"}, TermSyntax::Pattern},
                       "10 PRÜFE",
                       {{3, 9}}},
        OccurrenceCase{"a class beyond ASCII in Windows-1252",
                       {{"PR[ÜÖ]FE"}, TermSyntax::Pattern},
                       windows1252("10 PRÜFE"),
                       {{3, 8}}},
        OccurrenceCase{"a dot is one character in UTF-8", {{"G.SSE"}, TermSyntax::Pattern}, "GÖSSE", {{0, 6}}},
        OccurrenceCase{"a dot is one character in Windows-1252",
                       {{"G.SSE"}, TermSyntax::Pattern},
                       windows1252("GÖSSE"),
                       {{0, 5}}},
        OccurrenceCase{"RE2's folding of case",
                       {{"print +using"}, TermSyntax::Pattern, CaseMode::Ignore},
                       "10 PRINT  USING \"#\"",
                       {{3, 15}}},
        OccurrenceCase{"a whole word takes the alternative that stands as one",
                       {{"GO|GOSUB"}, TermSyntax::Pattern, CaseMode::Match, TermExtent::WholeWord},
                       "GOSUB 10: XGO GO",
                       {{0, 5}, {14, 16}}},
        OccurrenceCase{"a whole word beside letters beyond ASCII",
                       {{"ZEILE"}, TermSyntax::Pattern, CaseMode::Match, TermExtent::WholeWord},
                       "äZEILE ZEILEß ZEILE",
                       {{16, 21}}},
        OccurrenceCase{"patterns and the longer at one start",
                       {{"GO", "GO[A-Z]+"}, TermSyntax::Pattern},
                       "GOTO GO",
                       {{0, 4}, {5, 7}}},
        OccurrenceCase{"an anchored pattern", {{"^10 ", "0$"}, TermSyntax::Pattern}, "10 GOTO 10", {{0, 3}, {9, 10}}},
        OccurrenceCase{"a pattern that matches nothing at all holds every line",
                       {{"X*"}, TermSyntax::Pattern},
                       "AB XX",
                       {{3, 5}}}),
    test::ByCaseName());
// clang-format on

TEST(Matcher, APatternRE2RefusesNamesItselfAndTheReason)
{
    // The first pattern is good and the second is not. One bad pattern leaves the whole request
    // without a matcher, and the error must name that pattern and not the first.
    const BuiltMatcher result = buildMatcher(MatchRequest{{"GOSUB", "(PRINT"}, TermSyntax::Pattern});
    EXPECT_EQ(result.matcher, nullptr);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->term, "(PRINT");
    EXPECT_NE(result.error->reason.find("missing )"), std::string::npos) << result.error->reason;
}

// A backtracking engine takes exponential time on this; RE2's is linear in
// the line, here a megabyte of it, as the scanner sees it and as a line.
TEST(Matcher, APatternThatWouldHangABacktrackerEndsOnAMegabyteLine)
{
    TempTree tree;
    const std::string line(1 << 20, 'a');
    const auto matcher = built({{"(a*)*b"}, TermSyntax::Pattern});
    // There is no b in the line, so every way of dividing the a's would have to be tried and fail.
    // Nothing here measures time; an engine that backtracks would show as a test that does not
    // end.
    EXPECT_FALSE(matcher->lineHolds(line));
    FileReader file;
    ASSERT_EQ(file.open(tree.file("A.LST", line + "\n")), 0);
    EXPECT_EQ(ListingScanner(matcher, goOn).scan(file), ScanResult::NoHit);
}

// A line that holds no term in either reading is no candidate's
// confirmation: every line of a listing the reference cuts, held against the
// lines the engine finds from its candidates, with their occurrences.
TEST(Matcher, CandidatesMissNoLineThatHoldsATerm)
{
    TempTree tree;
    std::mt19937 random(30);
    const std::vector<Asked> askedFor = {
        {{"aB", "B\xE4"}},
        {{"ab", "x\xE4x"}, TermSyntax::Fixed, CaseMode::Ignore},
        {{"B", "xa"}, TermSyntax::Fixed, CaseMode::Match, TermExtent::WholeWord},
        {{"a[Bä]+"}, TermSyntax::Pattern},
        {{"^x", "B$"}, TermSyntax::Pattern},
        {{"x.ä|Ba"}, TermSyntax::Pattern, CaseMode::Ignore},
        {{"B", "xx"}, TermSyntax::Pattern, CaseMode::Match, TermExtent::WholeWord},
        // Patterns with a literal that every match holds.
        {{"xa[Bä]+"}, TermSyntax::Pattern},
        {{"aB.x", "^xx"}, TermSyntax::Pattern, CaseMode::Ignore},
        {{"xaB?", "Bx+"}, TermSyntax::Pattern, CaseMode::Match, TermExtent::WholeWord},
        {{"xäB", "x+$"}, TermSyntax::Pattern},
        {{"[Bä]+xa", "a?Bx"}, TermSyntax::Pattern, CaseMode::Ignore},
    };
    // Each matcher is built once and used on all 200 listings. Its index leads back to the
    // request, whose first term names it in a failure.
    std::vector<std::shared_ptr<const Matcher>> matchers;
    for (const Asked& asked : askedFor)
        matchers.push_back(built(asked));
    for (int file = 0; file < 200; ++file) {
        std::string bytes = test::generatedListing(random);
        // Every twentieth listing gets a line of 70000 bytes in front, more than 64 KiB, which the
        // rule cuts into 269 pieces, and a tail of over 261 bytes, which puts its last "aB" behind
        // another cut.
        if (file % 20 == 0)
            bytes = xs(70000) + "\n" + bytes + "\xC3\xA4" + xs(300) + "aB\n";
        const std::string path = tree.file("GEN.LST", bytes);
        for (std::size_t m = 0; m < matchers.size(); ++m) {
            const auto& matcher = matchers[m];
            std::vector<std::string> expected;
            // Numbers count the pieces that the rule cuts, starting at 1, not the line feeds. An
            // error in cutting thus shows as a wrong number even where the occurrences agree.
            std::uint64_t number = 0;
            for (const std::string& line : test::referenceLines(bytes)) {
                ++number;
                const Spans spans = occurrencesOf(*matcher, line);
                // The answer of lineHolds() decides, not the list, so that a line held by an empty
                // match would be expected as well.
                if (matcher->lineHolds(line))
                    expected.push_back(std::to_string(number) + ":" + testing::PrintToString(spans));
            }
            FileReader reader;
            ASSERT_EQ(reader.open(path), 0);
            std::vector<std::string> found;
            MatchingLineSearch(matcher, {}, goOn).search(reader, [&](const ShownLine& line) {
                Spans spans;
                for (const Submatch& s : line.submatches)
                    spans.emplace_back(s.begin, s.end);
                found.push_back(std::to_string(line.number) + ":" + testing::PrintToString(spans));
                // Asks the search to go on, since the comparison needs every matching line and not
                // just the first.
                return LinesWanted::More;
            });
            ASSERT_EQ(found, expected) << "file " << file << ", " << askedFor[m].terms.front();
        }
    }
}

// Patterns held against Qt's engine on random lines of a few letters, in
// both readings of each line, on the subset of syntax both take alike.
TEST(Matcher, PatternsAgreeWithASecondEngine)
{
    std::mt19937 random(31);
    const auto pick = [&](std::size_t below) {
        return std::uniform_int_distribution<std::size_t>(0, below - 1)(random);
    };
    const std::vector<std::string> letters = {"a", "B", "b", " ", "1", "ä", "Ä", "ö", "ß", "é", "x"};
    const std::vector<std::string> atoms = {"a", "B",    "ä",     "Ä",     "ö",     "ß",     " ",
                                            ".", "[aä]", "[^a ]", "[0-9]", "(a|ä)", "(Bx|B)"};
    const std::vector<std::string> quantifiers = {"", "", "+", "?", "*"};
    for (int round = 0; round < 3000; ++round) {
        std::string pattern;
        const std::size_t length = 1 + pick(3);
        // The first atom gets no quantifier, so each pattern takes up at least one character.
        // Later atoms may be optional or repeated.
        for (std::size_t i = 0; i < length; ++i)
            pattern += atoms[pick(atoms.size())] + (i == 0 ? "" : quantifiers[pick(quantifiers.size())]);
        std::string line;
        for (std::size_t i = pick(30); i > 0; --i)
            line += letters[pick(letters.size())];
        const test::ReferenceOptions options{pick(2) == 0, pick(4) == 0};
        const auto matcher = built({{pattern},
                                    TermSyntax::Pattern,
                                    options.ignoreCase ? CaseMode::Ignore : CaseMode::Match,
                                    options.wholeWord ? TermExtent::WholeWord : TermExtent::Anywhere});
        // Each line is tried as UTF-8 and as Windows-1252, with offsets in the bytes of that
        // reading. All the letters above have a Windows-1252 byte, which the conversion needs; a
        // new letter must have one too.
        for (const std::string& reading : {line, windows1252(line)}) {
            const Spans expected = test::referencePatternOccurrences(reading, pattern, options);
            // Where the first match is empty, the two step on differently.
            if (expected.empty() && matcher->lineHolds(reading))
                continue;
            ASSERT_EQ(occurrencesOf(*matcher, reading), expected)
                << "pattern " << pattern << ", line " << testing::PrintToString(reading) << ", ignore case "
                << options.ignoreCase << ", word " << options.wholeWord;
        }
    }
}

TEST(Matcher, TheLiteralEveryMatchHoldsIsReadFromThePatternOrNotAtAll)
{
    // Each row gives a pattern and the text that must stand in every match, or nothing. Optional
    // parts break the text: "ab?cd" leaves "cd". A repeated space counts once, so "GOSUB +" gives
    // "GOSUB ". "Größe" stops at "Gr", as the bytes of ö depend on the encoding. With case
    // ignored, S and K also match U+017F and U+212A under Unicode folding, so the plain letters of
    // "ASK" need not be present. Giving nothing is allowed even where some text is certain, as for
    // the X of "\d+X\s"; giving text that a match can lack is not.
    const std::vector<std::tuple<std::string, CaseMode, std::optional<std::string>>> cases = {
        {"GOSUB +[0-9]+", CaseMode::Match, "GOSUB "},
        {"OPEN .* FOR (INPUT|OUTPUT)", CaseMode::Match, "OPEN "},
        {"print +using", CaseMode::Ignore, "print "},
        {"ab?cd", CaseMode::Match, "cd"},
        {"x\\.yz+", CaseMode::Match, "x.yz"},
        {"[ab]cd{2}e", CaseMode::Match, std::nullopt},
        {"xy{10,12}zz", CaseMode::Match, "zz"},
        {"(AB)+CD", CaseMode::Match, "CD"},
        {"GOSUB|GOTO", CaseMode::Match, std::nullopt},
        {"(?i)PRINT", CaseMode::Match, std::nullopt},
        {"\\QPRINT\\E", CaseMode::Match, std::nullopt},
        {"ASK", CaseMode::Ignore, std::nullopt},
        {"ASK", CaseMode::Match, "ASK"},
        {"Größe", CaseMode::Match, "Gr"},
        {"\\d+X\\s", CaseMode::Match, std::nullopt},
    };
    for (const auto& [pattern, caseMode, literal] : cases)
        EXPECT_EQ(requiredLiteral(pattern, caseMode), literal) << pattern;
}

// The requests in the table leave open how many terms are wanted; the test itself sets that to all
// of them.
struct EveryTermCase {
    std::string name;
    Asked asked;
    std::string listing;
    ScanResult expected;
};

void PrintTo(const EveryTermCase& c, std::ostream* out)
{
    *out << c.name;
}

class EveryTerm : public testing::TestWithParam<EveryTermCase> {};

// A listing is a hit only once every term stands in it, on any line.
TEST_P(EveryTerm, MakesAListingAHitOnlyWhenAllStandInIt)
{
    const EveryTermCase& c = GetParam();
    TempTree tree;
    FileReader file;
    ASSERT_EQ(file.open(tree.file("A.LST", c.listing)), 0);
    Asked asked = c.asked;
    asked.wanted = TermsWanted::All;
    EXPECT_EQ(ListingScanner(built(asked), goOn).scan(file), c.expected);
}

const Asked openAndClose{{"OPEN", "CLOSE #"}};
// The two terms stand more than 300000 bytes apart, over four blocks of 64 KiB, so the scan has to
// remember the first term while it reads on for the second. The closing line says #1, which "CLOSE
// +#[0-9]" matches and "CLOSE +#[2-9]" does not.
const std::string farApart = "10 OPEN \"A\" FOR INPUT AS #1\n" + xs(200000) + "\n" + xs(100000) + "\n90 CLOSE #1\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Matcher, EveryTerm,
    testing::Values(EveryTermCase{"both on one line", openAndClose, "10 OPEN: CLOSE #1\n", ScanResult::Hit},
                    EveryTermCase{"on two lines", openAndClose, "10 OPEN\n20 CLOSE #1", ScanResult::Hit},
                    EveryTermCase{"blocks apart", openAndClose, farApart, ScanResult::Hit},
                    EveryTermCase{"one missing", openAndClose, "10 OPEN\n20 CLOSE 1\n30 OPEN\n", ScanResult::NoHit},
                    EveryTermCase{"only across a line's end", openAndClose, "10 OPEN CLOSE\n #1\n", ScanResult::NoHit},
                    EveryTermCase{"patterns", {{"OPEN .* FOR (INPUT|OUTPUT)", "CLOSE +#[0-9]"}, TermSyntax::Pattern},
                                  farApart, ScanResult::Hit},
                    EveryTermCase{"one pattern missing", {{"OPEN", "CLOSE +#[2-9]"}, TermSyntax::Pattern}, farApart,
                                  ScanResult::NoHit}),
    test::ByCaseName());
// clang-format on

} // namespace
} // namespace qen
