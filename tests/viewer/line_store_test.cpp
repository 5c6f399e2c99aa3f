/*
 * Runs loadListing on files written into a temporary tree and compares the resulting LineStore
 * with the expected lines. The table cases write given bytes, load them and read the whole store
 * back. Separate tests cover the size limit, paths that must be refused, and reads outside the
 * loaded lines.
 */
#include "viewer/line_store.h"

#include "tests/support/case_names.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

namespace qen {
namespace {

std::string numberedLines(int count, const std::string& lineEnd)
{
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += "line " + std::to_string(i) + lineEnd;
    return bytes;
}

// Asks for exactly lineCount() lines, so a line too many or too few shows up as a difference in
// the vectors.
std::vector<std::string> storedLines(const LineStore& store)
{
    std::vector<std::string> lines;
    for (int i = 0; i < store.lineCount(); ++i)
        lines.push_back(store.lineAt(i));
    return lines;
}

struct LoadCase {
    const char* name;
    std::string bytes;
    // The expected lines carry no line ends. A line of 300 characters comes back as two, 261 and
    // 39 long.
    std::vector<std::string> lines;
};

void PrintTo(const LoadCase& c, std::ostream* out)
{
    *out << c.name;
}

class LoadListing : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadListing, StoresTheLinesOfTheFile)
{
    test::TempTree tree;
    const std::string path = tree.file("TEST.LST", GetParam().bytes);
    LineStore store;
    ASSERT_TRUE(loadListing(path, store));
    EXPECT_EQ(storedLines(store), GetParam().lines);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadListing,
    ::testing::Values(
        LoadCase{"Empty", "", {}},
        LoadCase{"CrLfLines", "PRINT 1\r\nPRINT 2\r\n", {"PRINT 1", "PRINT 2"}},
        LoadCase{"LastLineWithoutLineFeed", "abc\r\ndef", {"abc", "def"}},
        LoadCase{"FinalCtrlZ", "abc\r\n\x1A", {"abc"}},
        LoadCase{"ControlBytesStayInTheLine", std::string("a\0b\tc\rd\n", 8), {std::string("a\0b\tc\rd", 7)}},
        LoadCase{"LongLineIsSplit", std::string(300, 'x') + "\r\n", {std::string(261, 'x'), std::string(39, 'x')}}),
    test::ByCaseName());
// clang-format on

TEST(LoadListing, KeepsOnlyTheFirst5001Lines)
{
    test::TempTree tree;
    // Seven lines more than fit. Each line holds its own index, so the check at MAX_LINE_INDEX
    // also proves that the surplus was dropped from the end, not the start.
    const std::string path = tree.file("LONG.LST", numberedLines(LINE_STORE_SIZE + 7, "\r\n"));
    LineStore store;
    ASSERT_TRUE(loadListing(path, store));
    EXPECT_EQ(store.lineCount(), LINE_STORE_SIZE);
    EXPECT_EQ(store.lineAt(MAX_LINE_INDEX), "line " + std::to_string(MAX_LINE_INDEX));
}

TEST(LoadListing, RefusesWhatIsNotAReadableFile)
{
    test::TempTree tree;
    const std::vector<std::string> paths = {tree.path("MISSING.LST"), tree.directory("DIR.LST"), tree.fifo("PIPE.LST")};
    for (const std::string& path : paths) {
        // The store starts with a line in it, because a refused load must also empty it.
        LineStore store(std::vector<std::string>{"old"});
        EXPECT_FALSE(loadListing(path, store)) << path;
        EXPECT_EQ(store.lineCount(), 0) << path;
    }
}

TEST(LineStore, ReadsEveryIndexOutsideTheLoadedLinesAsEmpty)
{
    const LineStore store(std::vector<std::string>{"a", "b"});
    // Index 2 is the first one past the two loaded lines; the larger ones lie at and beyond the
    // end of the store.
    for (int index : {-1, 2, MAX_LINE_INDEX, MAX_LINE_INDEX + 1, 40000})
        EXPECT_EQ(store.lineAt(index), "") << index;
}

} // namespace
} // namespace qen
