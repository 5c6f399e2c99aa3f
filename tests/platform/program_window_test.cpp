#include "platform/program_window.h"

#include <gtest/gtest.h>

namespace qen {
namespace {

// The window moves up by its top border, in whole pixels of the scaled
// desktop, and never so far that any of its caption goes with it: a border
// of one screen pixel reads as one scaled pixel at scale 2 and moves nothing.
TEST(TopBorder, MovesUpByTheBorderInWholePixelsAndNeverIntoTheCaption)
{
    struct Case {
        int reported;
        double ratio;
        int moved;
    };
    // clang-format off
    const Case cases[] = {
        {0, 1, 0}, {1, 1, 1}, {4, 1, 4},
        {1, 2, 0}, {2, 2, 1}, {3, 2, 2},
        {1, 1.5, 0}, {2, 1.25, 1}, {-1, 1, 0}, {3, 0, 0},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(topBorderInWholePixels(c.reported, c.ratio), c.moved) << c.reported << " at " << c.ratio;
}

} // namespace
} // namespace qen
