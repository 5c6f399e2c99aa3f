/*
 * Checks which vector instruction path is chosen from a setting and from what the processor
 * offers. The first test passes both in as plain values, so every combination listed runs on any
 * machine. The second looks at the path this process really took, and depends on QEN_VECTORS and
 * on the processor it runs on.
 */
#include "search/vector_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace qen {
namespace {

// The names are spelled exactly like the settings, because the last test compares them directly
// with the value of QEN_VECTORS.
std::string nameOf(VectorPath path)
{
    switch (path) {
    case VectorPath::Plain: return "plain";
    case VectorPath::Sse2: return "sse2";
    case VectorPath::Avx2: return "avx2";
    }
    return "?";
}

TEST(VectorPaths, ASettingAsksForAPathNoWiderThanTheProcessorHas)
{
    struct Case {
        const char* setting;
        VectorPath widest;
        VectorPath chosen;
    };
    // A setting can narrow the path but not widen it: "avx2" where SSE2 is the widest gives SSE2.
    // Without a setting, or with an unknown one such as "neon", the widest path is taken.
    const Case cases[] = {
        {nullptr, VectorPath::Avx2, VectorPath::Avx2},  {nullptr, VectorPath::Plain, VectorPath::Plain},
        {"avx2", VectorPath::Avx2, VectorPath::Avx2},   {"sse2", VectorPath::Avx2, VectorPath::Sse2},
        {"plain", VectorPath::Avx2, VectorPath::Plain}, {"avx2", VectorPath::Sse2, VectorPath::Sse2},
        {"sse2", VectorPath::Plain, VectorPath::Plain}, {"plain", VectorPath::Plain, VectorPath::Plain},
        {"", VectorPath::Sse2, VectorPath::Sse2},       {"AVX2", VectorPath::Sse2, VectorPath::Sse2},
        {"neon", VectorPath::Avx2, VectorPath::Avx2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nameOf(vectorPathFor(c.setting, c.widest)), nameOf(c.chosen))
            << (c.setting != nullptr ? c.setting : "(unset)") << " on " << nameOf(c.widest);
}

// What the test runs of each path stand on: the process takes the path its
// environment names, when the processor has it.
TEST(VectorPaths, TheProcessRunsThePathItsEnvironmentNames)
{
    const char* setting = std::getenv("QEN_VECTORS");
    if (setting == nullptr) {
        EXPECT_EQ(nameOf(vectorPath()), nameOf(widestVectorPath()));
        return;
    }
    const std::string asked = setting;
    // Here the process runs a narrower path than was asked for, so the comparison below would fail
    // through no fault of the choice; the test is skipped instead.
    if (asked == "avx2" && widestVectorPath() != VectorPath::Avx2)
        GTEST_SKIP() << "this processor has no AVX2";
    // Only Plain means that SSE2 is missing, since a processor whose widest path is AVX2 can run
    // SSE2 as well.
    if (asked == "sse2" && widestVectorPath() == VectorPath::Plain)
        GTEST_SKIP() << "this processor has no SSE2";
    // A misspelt setting fails here, because no path's name equals it, so a test run cannot
    // quietly use another path than the one it names.
    EXPECT_EQ(nameOf(vectorPath()), asked);
}

} // namespace
} // namespace qen
