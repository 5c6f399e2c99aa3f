#include "cli/hit_list.h"
#include "platform/ansi_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace qen {
namespace {

std::string sortedOutput(HitList hits, const std::vector<std::string>& added)
{
    for (const auto& hit : added)
        hits.add(hit);
    std::string out;
    hits.forEachSorted([&](std::string_view hit, std::size_t) { out.append(hit).append("\n"); });
    return out;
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

// Directories that are prefixes of one another, names that sort before or
// after the separator, equal forms in different directories: the order is
// that of the whole paths.
TEST(HitList, OrdersWholePathsWhateverDirectoriesTheyShare)
{
    std::mt19937 random(7);
    const std::vector<std::string> pieces = {"a", "A", "a/", "A/", "b", "-", "/", "\xE4", "\xC4", "x.LST", "X.lst", "0"};
    std::vector<std::string> added;
    for (int n = 0; n < 3000; ++n) {
        std::string hit = "/t/";
        const std::size_t count = 1 + random() % 5;
        for (std::size_t i = 0; i < count; ++i)
            hit += pieces[random() % pieces.size()];
        if (hit.back() == '/')
            hit += "n";
        added.push_back(hit);
        // Runs in one directory, as a walk adds them.
        while (random() % 3 == 0 && added.size() < 3000)
            added.push_back(hit.substr(0, hit.rfind('/') + 1) + pieces[random() % pieces.size()] + "n");
    }
    std::vector<std::string> expected = added;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const std::string& a, const std::string& b) { return lessByUpperAnsi(a, b); });
    std::string lines;
    for (const auto& hit : expected)
        lines += hit + "\n";
    EXPECT_EQ(sortedOutput(HitList("/t/"), added), lines);
}

} // namespace
} // namespace qen
