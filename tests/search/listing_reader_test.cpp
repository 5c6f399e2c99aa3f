/*
 * Checks how a listing is cut into lines, on files written to a temporary tree. A listing is read
 * by two routes, line after line until the end is reported and as one load into a vector, and both
 * must give the same lines. A table of short byte sequences also holds the reference to the rule,
 * so that the reference can then judge generated listings. The other tests cover the end of the
 * file, the capacity of a load, and failures of open and read.
 */
#include "search/listing_reader.h"
#include "system/fatal_error_codes.h"
#include "tests/support/case_names.h"
#include "tests/support/generated_listings.h"
#include "tests/support/line_rule_reference.h"
#include "tests/support/temp_tree.h"
#include "tests/support/value_lists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace qen {
namespace {

using test::TempTree;
using test::xs;

// Reads until the first nonzero status. That status must be the end of the listing, with error()
// still 0: the end is told to the caller but not kept as a failure.
std::vector<std::string> readLineByLine(const std::string& path)
{
    ListingReader reader;
    EXPECT_EQ(openListing(reader, path), 0);
    std::vector<std::string> lines;
    std::string line;
    int status = 0;
    while ((status = readListingLine(reader, line)) == 0)
        lines.push_back(line);
    EXPECT_EQ(status, FATAL_READ_PAST_END);
    EXPECT_EQ(reader.error(), 0);
    closeListing(reader);
    return lines;
}

std::vector<std::string> loadWhole(const std::string& path, int capacity)
{
    ListingReader reader;
    EXPECT_EQ(openListing(reader, path), 0);
    std::vector<std::string> lines;
    const int count = loadListingLines(reader, lines, capacity);
    closeListing(reader);
    lines.resize(static_cast<std::size_t>(count));
    return lines;
}

// One listing and the lines it must give. A piece holds at most 261 bytes, its line feed counted
// in: 260 bytes and LF are one line, but 261 bytes and LF are a full piece and then an empty line.
// One CR at the end of a piece is dropped even without an LF in it, so 260 bytes, CR, LF also
// leave an empty line behind. A 0x1A is dropped only as the last byte of the file, and not if it
// is the 261st of its piece.
struct LineRuleCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

void PrintTo(const LineRuleCase& c, std::ostream* out)
{
    *out << c.name;
}

// clang-format off
const std::vector<LineRuleCase> lineRuleCases = {
    {"empty file", "", {}},
    {"lone end mark", "\x1A", {}},
    {"CR LF", "abc\r\n", {"abc"}},
    {"LF alone", "abc\n", {"abc"}},
    {"end mark after the last line", "abc\r\n\x1A", {"abc"}},
    {"two end marks: the first is text", "abc\r\n\x1A\x1A", {"abc", "\x1A"}},
    {"last line without line feed", "abc", {"abc"}},
    {"last line without line feed, end mark", "abc\x1A", {"abc"}},
    {"last line without line feed, CR", "abc\r", {"abc"}},
    {"end mark inside the text", "a\x1A" "b\r\n", {"a\x1A" "b"}},
    {"CR inside a line", "a\rb\r\n", {"a\rb"}},
    {"CR CR LF keeps one CR", "abc\r\r\n", {"abc\r"}},
    {"two empty lines", "\r\n\r\n", {"", ""}},
    {"NUL and tab are text", std::string("a\0b\tc\n", 6), {std::string("a\0b\tc", 5)}},
    {"high bytes are text", "\xE4\xFF\x80\n", {"\xE4\xFF\x80"}},
    {"300 bytes", xs(300) + "\r\n", {xs(261), xs(39)}},
    {"261 bytes CR LF", xs(261) + "\r\n", {xs(261), ""}},
    {"260 bytes CR LF", xs(260) + "\r\n", {xs(260), ""}},
    {"259 bytes CR LF", xs(259) + "\r\n", {xs(259)}},
    {"CR on the 261st byte", xs(260) + "\ry\n", {xs(260), "y"}},
    {"261 bytes LF", xs(261) + "\n", {xs(261), ""}},
    {"260 bytes LF", xs(260) + "\n", {xs(260)}},
    {"783 bytes: three pieces and an empty one", xs(783) + "\n", {xs(261), xs(261), xs(261), ""}},
    {"261 bytes without line feed", xs(261), {xs(261)}},
    {"end mark as the 261st byte is text", xs(260) + "\x1A", {xs(260) + "\x1A"}},
    {"end mark as the 261st byte of a second piece", xs(521) + "\x1A", {xs(261), xs(260) + "\x1A"}},
    {"end mark after a full piece", xs(259) + "\x1A", {xs(259)}},
    {"261 bytes and the end mark", xs(261) + "\x1A", {xs(261)}},
    {"CR LF across a block boundary", xs(2047) + "\r\nb\r\n",
     {xs(261), xs(261), xs(261), xs(261), xs(261), xs(261), xs(261), xs(2047 - 7 * 261), "b"}},
    {"end mark pair across a block boundary", xs(2047, '\n') + "\x1A\x1A", [] {
         // Each of the 2047 line feeds ends an empty line. The two marks are bytes 2048 and 2049,
         // and only the second, the file's last byte, is dropped.
         std::vector<std::string> lines(2047, "");
         lines.push_back("\x1A");
         return lines;
     }()},
};
// clang-format on

class LineRule : public ::testing::TestWithParam<LineRuleCase> {};

TEST_P(LineRule, LineByLineAndWholeLoadGiveTheLines)
{
    TempTree tree;
    const std::string path = tree.file("T.LST", GetParam().bytes);
    // The reference is held to the table as well, since the generated listings have no other
    // measure of what is right.
    EXPECT_EQ(test::referenceLines(GetParam().bytes), GetParam().lines) << "the reference";
    EXPECT_EQ(readLineByLine(path), GetParam().lines);
    EXPECT_EQ(loadWhole(path, 5001), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineRule, ::testing::ValuesIn(lineRuleCases), test::ByCaseName());

TEST(ListingReader, ReadsTheLinesOfTheReferenceOnGeneratedListings)
{
    TempTree tree;
    std::mt19937 random(7);
    for (int file = 0; file < 200; ++file) {
        const std::string bytes = test::generatedListing(random);
        const std::string path = tree.file("GEN.LST", bytes);
        ASSERT_EQ(readLineByLine(path), test::referenceLines(bytes)) << "file " << file;
        ASSERT_EQ(loadWhole(path, 5001), test::referenceLines(bytes)) << "file " << file;
    }
}

TEST(ListingReader, ReadingAtTheEndIsReport62)
{
    TempTree tree;
    for (const std::string& bytes : {std::string(), std::string("\x1A"), std::string("abc\n")}) {
        ListingReader reader;
        ASSERT_EQ(openListing(reader, tree.file("T.LST", bytes)), 0);
        std::string line;
        int status = 0;
        while ((status = readListingLine(reader, line)) == 0)
            continue;
        EXPECT_EQ(status, FATAL_READ_PAST_END) << bytes;
        // A second read past the end must answer as the first did.
        EXPECT_EQ(readListingLine(reader, line), FATAL_READ_PAST_END) << bytes;
    }
}

TEST(ListingReader, LoadStopsAtCapacityAndLeavesOtherSlots)
{
    TempTree tree;
    std::string bytes;
    for (int i = 0; i < 5003; ++i)
        bytes += "line " + std::to_string(i) + "\r\n";
    ListingReader reader;
    ASSERT_EQ(openListing(reader, tree.file("BIG.LST", bytes)), 0);
    std::vector<std::string> lines(5010, "untouched");
    EXPECT_EQ(loadListingLines(reader, lines, 5001), 5001);
    EXPECT_EQ(lines[0], "line 0");
    EXPECT_EQ(lines[5000], "line 5000");
    EXPECT_EQ(lines[5001], "untouched");
    std::string next;
    EXPECT_EQ(readListingLine(reader, next), 0);
    EXPECT_EQ(next, "line 5001");
}

TEST(ListingReader, WhatCannotBeOpenedIsAnErrorValue)
{
    TempTree tree;
    tree.directory("DIR.LST");
    const std::vector<std::string> names = {
        tree.path("MISSING.LST"),
        tree.path("DIR.LST"),
        tree.fifo("PIPE.LST"),
        tree.symlink("DANGLING.LST", tree.path("nowhere")),
        tree.path(std::string(5000, 'n') + ".LST"),
    };
    for (const auto& name : names) {
        ListingReader reader;
        EXPECT_EQ(openListing(reader, name), FATAL_OPEN_FAILED) << name.substr(0, 80);
        std::string line;
        // The failed open stays with the reader: a read repeats it instead of reporting the end of
        // an empty listing.
        EXPECT_EQ(readListingLine(reader, line), FATAL_OPEN_FAILED);
        closeListing(reader);
    }
}

TEST(ListingReader, AFailedReadIsAnErrorValue)
{
    // Reading a process's own memory at offset 0 fails even for root.
    if (!std::filesystem::exists("/proc/self/mem"))
        GTEST_SKIP() << "no /proc";
    ListingReader reader;
    ASSERT_EQ(openListing(reader, "/proc/self/mem"), 0);
    std::string line;
    EXPECT_EQ(readListingLine(reader, line), FATAL_READ_FAILED);
    EXPECT_EQ(reader.error(), FATAL_READ_FAILED);
    EXPECT_EQ(readListingLine(reader, line), FATAL_READ_FAILED);
    std::vector<std::string> lines;
    // A load returns a count and no status. After a failed read the count is 0, as for an empty
    // listing, and only error() tells the two apart.
    EXPECT_EQ(loadListingLines(reader, lines, 5001), 0);
}

} // namespace
} // namespace qen
