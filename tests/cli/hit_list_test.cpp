#include "cli/hit_list.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qen {
namespace {

std::string sortedOutput(HitList hits, const std::vector<std::string>& added)
{
    for (const auto& hit : added)
        hits.add(hit);
    std::ostringstream out;
    hits.writeSorted(out);
    return out.str();
}

// Upper-cased forms decide, a prefix first; equal forms keep the order added.
TEST(HitList, SortsLikeTheResultListWithOrWithoutASharedStart)
{
    const std::vector<std::string> added = {"/t/b.LST", "/t/A.LST", "/t/a.lst", "/t/\xE4.LST", "/t/B",
                                            "/t/\xC4.LST", "/t/sub/Z.LST"};
    const std::string expected =
        "/t/A.LST\n/t/a.lst\n/t/B\n/t/b.LST\n/t/sub/Z.LST\n/t/\xE4.LST\n/t/\xC4.LST\n";
    EXPECT_EQ(sortedOutput(HitList(), added), expected);
    EXPECT_EQ(sortedOutput(HitList("/t/"), added), expected);
    EXPECT_EQ(sortedOutput(HitList("/t/"), {}), "");
}

} // namespace
} // namespace qen
