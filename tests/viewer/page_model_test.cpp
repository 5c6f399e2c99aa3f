/*
 * Checks the page arithmetic and the scroll operations on a plain ViewerState, without a window. A
 * page runs from topLine to topLine + pageLines, both included, so it shows one line more than
 * pageLines says. The table of scroll cases sets up a state, applies one operation and compares
 * the return value, the new topLine and the page text.
 */
#include "viewer/page_model.h"

#include "tests/support/case_names.h"
#include "tests/support/listing.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <vector>

namespace qen {
namespace {

using test::Listing;
using test::linesOfPage;

LineStore namedLines(int count)
{
    return LineStore(Listing{count, {}}.lines());
}

struct PageLinesCase {
    int clientHeight;
    int textHeight;
    int pageLines;
};

// The expected values follow from taking 94 off the client height, dividing by the text height,
// rounding and taking off one. For 94 + 136 that is 136 / 16 = 8.5, rounded to the even 8, so 7;
// for 94 + 152 it is 9.5, rounded to 10, so 9.
TEST(ComputePageLines, RoundsTheQuotientHalfToEven)
{
    // clang-format off
    const std::vector<PageLinesCase> cases = {
        {480, 16, 23},         // 24.125
        {94 + 136, 16, 7},     // 8.5
        {94 + 152, 16, 9},     // 9.5
        {94 + 17, 2, 7},       // 8.5
        {94 + 19, 2, 9},       // 9.5
        {94 + 140, 16, 8},     // 8.75
        {94, 16, -1},          // nothing left for text
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(computePageLines(c.clientHeight, c.textHeight), c.pageLines)
            << c.clientHeight << " / " << c.textHeight;
}

TEST(ComputePageLines, SurvivesATextHeightOfZero)
{
    // A height of 0 must count as 1 instead of dividing by zero.
    EXPECT_EQ(computePageLines(104, 0), computePageLines(104, 1));
}

TEST(BuildPage, EndsEveryLineWithCrLfAndShowsUnloadedLinesEmpty)
{
    const LineStore store = namedLines(3);
    EXPECT_EQ(buildPage(store, 1, 4), "zeile 1\r\nzeile 2\r\n\r\n\r\n");
    // The range runs past MAX_LINE_INDEX, and those lines must read as empty too.
    EXPECT_EQ(buildPage(store, MAX_LINE_INDEX - 1, MAX_LINE_INDEX + 2), "\r\n\r\n\r\n\r\n");
}

enum class Scroll { LineUp, LineDown, PageUp, PageDown, Thumb };

struct ScrollCase {
    const char* name;
    int lineCount;
    int pageLines;
    int topLine;
    Scroll scroll;
    int thumb; // the released thumb position, for Scroll::Thumb
    // What the operation returns. An accepted one need not move the anchor: a page down in an
    // empty listing returns true and stays at 0.
    bool accepted;
    // A page down lands on topLine + pageLines but at most on lineCount: 50 + 23 gives 73, while
    // 90 + 23 = 113 becomes 100. From 112 it even moves back to 100. A page up stops at 0.
    int newTopLine;
};

void PrintTo(const ScrollCase& c, std::ostream* out)
{
    *out << c.name;
}

bool apply(ViewerState& state, Scroll scroll, int thumb)
{
    switch (scroll) {
    case Scroll::LineUp: return scrollLineUp(state);
    case Scroll::LineDown: return scrollLineDown(state);
    case Scroll::PageUp: return scrollPageUp(state);
    case Scroll::PageDown: return scrollPageDown(state);
    case Scroll::Thumb: return scrollToThumb(state, thumb);
    }
    // Reached only for a value outside the enumeration, since each case above returns.
    return false;
}

class ScrollOperation : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ScrollOperation, MovesTheAnchorWithinItsBoundsOrChangesNothing)
{
    const ScrollCase& c = GetParam();
    ViewerState state;
    state.store = namedLines(c.lineCount);
    state.pageLines = c.pageLines;
    state.topLine = c.topLine;
    // A marker no listing would produce: if a refused operation rebuilt the page, this text would
    // be gone.
    state.pageText = "page before";

    EXPECT_EQ(apply(state, c.scroll, c.thumb), c.accepted);
    EXPECT_EQ(state.topLine, c.newTopLine);
    const Listing listing{c.lineCount, {}};
    // An accepted operation must have rebuilt the page from the new anchor, even when that anchor
    // is the line count and no loaded line is left to show.
    if (c.accepted)
        EXPECT_EQ(linesOfPage(state.pageText), listing.lines(c.newTopLine, c.newTopLine + c.pageLines));
    else
        EXPECT_EQ(state.pageText, "page before");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollOperation,
    ::testing::Values(
        ScrollCase{"EmptyLineDownRefused", 0, 23, 0, Scroll::LineDown, 0, false, 0},
        ScrollCase{"EmptyPageDownStaysAtZero", 0, 23, 0, Scroll::PageDown, 0, true, 0},
        ScrollCase{"PageDownShortListingLandsOnLineCount", 10, 23, 0, Scroll::PageDown, 0, true, 10},
        ScrollCase{"PageDownInsideListing", 100, 23, 50, Scroll::PageDown, 0, true, 73},
        ScrollCase{"PageDownNearEndLandsOnLineCount", 100, 23, 90, Scroll::PageDown, 0, true, 100},
        ScrollCase{"PageDownFromPastTheEnd", 100, 23, 112, Scroll::PageDown, 0, true, 100},
        ScrollCase{"PageUpNearTopGivesZero", 100, 23, 5, Scroll::PageUp, 0, true, 0},
        ScrollCase{"PageUpOnePage", 100, 23, 40, Scroll::PageUp, 0, true, 17},
        ScrollCase{"LineDownOntoLineCount", 100, 23, 99, Scroll::LineDown, 0, true, 100},
        ScrollCase{"LineDownAtLineCountRefused", 100, 23, 100, Scroll::LineDown, 0, false, 100},
        ScrollCase{"LineDownPastTheEndRefused", 100, 23, 112, Scroll::LineDown, 0, false, 112},
        ScrollCase{"LineUpAtTopRefused", 100, 23, 0, Scroll::LineUp, 0, false, 0},
        ScrollCase{"LineUp", 100, 23, 7, Scroll::LineUp, 0, true, 6},
        ScrollCase{"ThumbToLine", 100, 23, 0, Scroll::Thumb, 42, true, 42},
        ScrollCase{"ThumbToBottom", 100, 23, 0, Scroll::Thumb, 100, true, 100},
        ScrollCase{"FullStoreBottomPageReadsNothingPastIt", LINE_STORE_SIZE, 23, 4990, Scroll::PageDown, 0, true,
                   LINE_STORE_SIZE}),
    test::ByCaseName());
// clang-format on

TEST(ScrollOperation, LastLineOfOnePageIsFirstOfTheNext)
{
    ViewerState state;
    state.store = namedLines(100);
    state.pageLines = 23;
    ASSERT_TRUE(scrollToThumb(state, 0));
    const std::string first = state.pageText;
    ASSERT_TRUE(scrollPageDown(state));
    const std::string lastOfFirst = first.substr(first.rfind("zeile"));
    EXPECT_EQ(state.pageText.substr(0, lastOfFirst.size()), lastOfFirst);
}

} // namespace
} // namespace qen
