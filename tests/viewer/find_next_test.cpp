/*
 * Checks the search in the listing viewer: where a find starts, which page it shows and what it
 * selects. A listing goes into a ViewerState, findNext does the first search, and findNextCommand
 * continues from what the previous find or scroll left in that state. The top line and the first
 * line shown differ: the page begins a find step, about half the page height, above the top line.
 * The expected line numbers follow from that and count from 0.
 */
#include "viewer/find_next.h"
#include "viewer/page_model.h"

#include "tests/support/case_names.h"
#include "tests/support/listing.h"

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

namespace qen {
namespace {

using test::Listing;
using test::linesOfPage;

std::string emptyLines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "\r\n";
    return text;
}

// Only the store and the page height are set; the rest keeps its defaults, so the first find
// starts from an untouched state.
ViewerState openedOn(const Listing& listing, int pageLines)
{
    ViewerState state;
    state.store = LineStore(listing.lines());
    state.pageLines = pageLines;
    return state;
}

// The matcher the search hands the viewer, in the case the box has.
std::shared_ptr<const Matcher> matcherFor(const std::string& term, bool matchCase)
{
    return fixedTermMatcher(term, matchCase ? CaseMode::Match : CaseMode::Ignore);
}

// The selection is a pair of offsets into the page text, with the end exclusive. It is tied to the
// page just built, so it must be read before another find or scroll replaces that text.
std::string selected(const ViewerState& state, const FindOutcome& outcome)
{
    return state.pageText.substr(outcome.selection.start, outcome.selection.end - outcome.selection.start);
}

TEST(FindStep, HalvesThePageRoundingATieToEven)
{
    // 23 / 2 is 11.5 and goes up to 12, while 21 / 2 is 10.5 and goes down to 10; a half page of
    // 0.5 becomes 0.
    const std::vector<std::pair<int, int>> cases = {{22, 11}, {23, 12}, {21, 10}, {24, 12}, {1, 0}, {0, 0}};
    for (const auto& [pageLines, step] : cases)
        EXPECT_EQ(findStep(pageLines), step) << pageLines;
}

struct FirstFindCase {
    const char* name;
    Listing listing;
    int pageLines;
    bool found;
    int hitLine; // -1 without a hit
    int topLine; // after the find
    int firstShown;
    int lastShown;
};

void PrintTo(const FirstFindCase& c, std::ostream* out)
{
    *out << c.name;
}

class FirstFind : public ::testing::TestWithParam<FirstFindCase> {};

TEST_P(FirstFind, ShowsThePageAroundTheHitWithTheHitLineSelected)
{
    const FirstFindCase& c = GetParam();
    ViewerState state = openedOn(c.listing, c.pageLines);
    const FindOutcome outcome = findNext(state, *matcherFor("PRINT", false));

    EXPECT_EQ(outcome.found, c.found);
    EXPECT_EQ(state.topLine, c.topLine);
    EXPECT_EQ(linesOfPage(state.pageText), c.listing.lines(c.firstShown, c.lastShown));
    if (c.found) {
        EXPECT_EQ(selected(state, outcome), c.listing.line(c.hitLine));
        // The text before the selection must be exactly the lines above the hit. This catches a
        // selection that lands on an equal line elsewhere on the page.
        EXPECT_EQ(linesOfPage(state.pageText.substr(0, outcome.selection.start)),
                  c.listing.lines(c.firstShown, c.hitLine - 1));
    } else {
        EXPECT_EQ(outcome.selection, HitSelection{});
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstFind,
    ::testing::Values(
        FirstFindCase{"HitNearTheTop", {40, {{3, "10 PRINT A"}}}, 23, true, 3, 12, 0, 24},
        FirstFindCase{"HitInTheMiddle", {80, {{50, "print b"}}}, 23, true, 50, 50, 38, 62},
        FirstFindCase{"HitOnTheLastLine", {40, {{39, "END PRINT"}}}, 23, true, 39, 39, 27, 39},
        FirstFindCase{"NoHitShowsTheLastFindStepLines", {40, {}}, 23, false, -1, 40, 28, 39},
        FirstFindCase{"ShorterThanFindStepPlusOne", {5, {{2, "PRINT"}}}, 23, true, 2, 12, 0, 4},
        FirstFindCase{"EmptyListing", {0, {}}, 23, false, -1, 12, 0, 24}),
    test::ByCaseName());
// clang-format on

TEST(FindNext, FindAfterANoHitExaminesNothingAndShowsEmptyLines)
{
    const Listing listing{40, {}};
    ViewerState state = openedOn(listing, 23);
    findNext(state, *matcherFor("PRINT", false));
    const FindOutcome again = findNextCommand(state, *matcherFor("PRINT", false));
    EXPECT_FALSE(again.found);
    // The failed find left the top line at 40. The next one starts a step further, at 52, where no
    // lines are left, and its page begins at 40, just past the last line, so its 25 lines are
    // empty.
    EXPECT_EQ(state.topLine, 40 + 12);
    EXPECT_EQ(state.pageText, emptyLines(25));
}

TEST(FindNext, RepeatedFindsPastTheEndKeepTopLineSmall)
{
    const Listing listing{LINE_STORE_SIZE, {}};
    ViewerState state = openedOn(listing, 23);
    findNext(state, *matcherFor("PRINT", false));
    // If each press added a step of 12, the top line would end up 48000 lines further on. It has
    // to stay within one step past the store, and scrolling up must still work from there.
    for (int press = 0; press < 4000; ++press)
        findNextCommand(state, *matcherFor("PRINT", false));
    EXPECT_LE(state.topLine, LINE_STORE_SIZE + findStep(23));
    EXPECT_EQ(state.pageText, emptyLines(25));
    EXPECT_TRUE(scrollLineUp(state));
}

struct CaseModeCase {
    const char* name;
    std::string term;
    std::string line;
    bool matchCase;
    bool found;
};

void PrintTo(const CaseModeCase& c, std::ostream* out)
{
    *out << c.name;
}

// From here on, CaseMode names this fixture within the unnamed namespace and hides the enumeration
// that matcherFor uses, so that function has to stay above this class.
class CaseMode : public ::testing::TestWithParam<CaseModeCase> {};

TEST_P(CaseMode, DecidesWhetherTheLineMatches)
{
    const CaseModeCase& c = GetParam();
    const Listing listing{10, {{4, c.line}}};
    ViewerState state = openedOn(listing, 23);
    EXPECT_EQ(findNext(state, *matcherFor(c.term, c.matchCase)).found, c.found);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, CaseMode,
    ::testing::Values(
        CaseModeCase{"MixedTermCapitalLineMatched", "Print", "10 PRINT X", true, false},
        CaseModeCase{"MixedTermCapitalLineIgnored", "Print", "10 PRINT X", false, true},
        CaseModeCase{"SameCaseMatched", "Print", "10 Print X", true, true},
        CaseModeCase{"UmlautIgnored", "\xE4nde", "\xC4NDE", false, true},
        CaseModeCase{"UmlautMatched", "\xE4nde", "\xC4NDE", true, false},
        CaseModeCase{"SharpSHasNoCapital", "\xDF", "SS", false, false},
        CaseModeCase{"CapitalTermSmallLineIgnored", "PRINT", "10 print x", false, true},
        CaseModeCase{"CapitalTermSmallLineMatched", "PRINT", "10 print x", true, false},
        CaseModeCase{"SmallYDiaeresisHasNoCapital", "\xFF", "\x9F", false, false},
        CaseModeCase{"DivisionSignIgnoredIsTheTimesSign", "\xF7", "6 \xD7 2", false, true},
        CaseModeCase{"DivisionSignMatchedIsItself", "\xF7", "6 \xD7 2", true, false},
        CaseModeCase{"EmptyTermMatchesNothing", "", "10 PRINT X", false, false}),
    test::ByCaseName());
// clang-format on

TEST(FindNextCommand, FindsTwoHitsThreeLinesApartInTurn)
{
    // The second hit lies 3 lines below the first, less than the find step of 12. A search that
    // resumed a step below the top line, at 42, would miss it; after a hit it therefore resumes on
    // the line right below.
    const Listing listing{80, {{30, "PRINT 1"}, {33, "PRINT 2"}, {70, "PRINT 3"}}};
    ViewerState state = openedOn(listing, 23);
    std::vector<int> found;
    for (FindOutcome outcome = findNext(state, *matcherFor("PRINT", true)); outcome.found;
         outcome = findNextCommand(state, *matcherFor("PRINT", true)))
        found.push_back(state.topLine);
    // These hits lie at least a step below the start of the listing, so the top line equals the
    // hit line and can stand for it.
    EXPECT_EQ(found, (std::vector<int>{30, 33, 70}));
}

TEST(FindNextCommand, AfterAScrollResumesFindStepLinesBelowTopLine)
{
    const Listing listing{80, {{30, "PRINT 1"}, {33, "PRINT 2"}, {70, "PRINT 3"}}};
    ViewerState state = openedOn(listing, 23);
    ASSERT_TRUE(findNext(state, *matcherFor("PRINT", true)).found);
    // Scrolling moves the top line from 30 to 31 and gives up the place right below the hit.
    ASSERT_TRUE(scrollLineDown(state));
    // The search starts at 31 + 12 = 43, past the second hit.
    ASSERT_TRUE(findNextCommand(state, *matcherFor("PRINT", true)).found);
    EXPECT_EQ(state.topLine, 70);
}

TEST(FindNextCommand, AHitInTheFirstLinesResumesRightBelowIt)
{
    const Listing listing{80, {{3, "PRINT 1"}, {6, "PRINT 2"}}};
    ViewerState state = openedOn(listing, 23);
    ASSERT_TRUE(findNext(state, *matcherFor("PRINT", true)).found);
    const FindOutcome second = findNextCommand(state, *matcherFor("PRINT", true));
    ASSERT_TRUE(second.found);
    EXPECT_EQ(selected(state, second), "PRINT 2");
}

} // namespace
} // namespace qen
