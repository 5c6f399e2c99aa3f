/*
 * Feeds a LineCutter blocks of many sizes and compares the lines and numbers it gives with
 * expected lists and with a simpler reference. A round copies at most room() bytes to appendAt(),
 * reports them with appended(), takes lines or asks for numbers, and then calls keepFrom() so that
 * the unfinished line survives into the next round. Offsets are valid only within a round, while
 * line numbers run on through the whole file.
 */
#include "search/line_cutter.h"
#include "tests/support/generated_listings.h"
#include "tests/support/line_rule_reference.h"
#include "tests/support/temp_tree.h"
#include "tests/support/value_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

namespace qen {
namespace {

using test::generatedListing;
using test::referenceLines;
using test::xs;

// Every line the cutter makes of bytes handed over chunk bytes at a time,
// as NUMBER:TEXT; each byte of a line, its end included, is found to lie in
// that line.
std::vector<std::string> cutInChunks(const std::string& bytes, std::size_t chunk)
{
    LineCutter cutter(LineNumbers::Counted);
    std::vector<std::string> lines;
    std::size_t given = 0;
    std::size_t from = 0;
    for (;;) {
        // Empty input gives a count of 0, and the first appended() then already reports the end of
        // the file.
        const std::size_t count = std::min({chunk, cutter.room(), bytes.size() - given});
        std::memcpy(cutter.appendAt(), bytes.data() + given, count);
        given += count;
        cutter.appended(count, given == bytes.size());
        while (const auto line = cutter.lineFrom(from)) {
            // Three bytes stand for the whole line: its first, its middle and its last, which
            // belongs to the line end if there is one.
            for (const std::size_t at : {line->begin, line->begin + line->length / 2, line->next - 1})
                EXPECT_EQ(cutter.lineStartOf(at, from), line->begin) << "byte " << at;
            const std::uint64_t number = cutter.numberOf(line->begin);
            lines.push_back(std::to_string(number) + ":" + std::string(cutter.text() + line->begin, line->length));
            from = line->next;
        }
        if (cutter.fileEnded())
            return lines;
        // All complete lines have been taken, so the open line must start just where the last one
        // ended.
        EXPECT_EQ(cutter.openLineStart(from), from);
        // The bytes kept move to the front of the buffer, so the next round starts again at offset
        // 0.
        cutter.keepFrom(from);
        from = 0;
    }
}

std::vector<std::string> numbered(const std::vector<std::string>& lines)
{
    std::vector<std::string> result;
    for (std::size_t i = 0; i < lines.size(); ++i)
        result.push_back(std::to_string(i + 1) + ":" + lines[i]);
    return result;
}

TEST(LineCutter, CutsByTheLineRuleWhereverTheBlocksEnd)
{
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"", {}},
        {"\x1A", {}},
        {"abc\r\n", {"1:abc"}},
        {"abc\n", {"1:abc"}},
        {"abc\r\n\x1A", {"1:abc"}},
        {"abc\r\n\x1A\x1A", {"1:abc", "2:\x1A"}},
        {"abc", {"1:abc"}},
        {"abc\x1A", {"1:abc"}},
        {"abc\r", {"1:abc"}},
        {"a\rb\r\n", {"1:a\rb"}},
        {"abc\r\r\n", {"1:abc\r"}},
        {"\r\n\r\n", {"1:", "2:"}},
        {xs(300) + "\r\n", {"1:" + xs(261), "2:" + xs(39)}},
        {xs(261) + "\r\n", {"1:" + xs(261), "2:"}},
        {xs(260) + "\r\n", {"1:" + xs(260), "2:"}},
        {xs(259) + "\r\n", {"1:" + xs(259)}},
        {xs(260) + "\ry\n", {"1:" + xs(260), "2:y"}},
        {xs(261) + "\n", {"1:" + xs(261), "2:"}},
        {xs(260) + "\n", {"1:" + xs(260)}},
        {xs(261), {"1:" + xs(261)}},
        // A piece that reaches the limit is complete before the end is met.
        {xs(260) + "\x1A", {"1:" + xs(260) + "\x1A"}},
        {xs(259) + "\x1A", {"1:" + xs(259)}},
        {std::string("a\0\tb\n", 5), {std::string("1:a\0\tb", 6)}},
    };
    for (const auto& [bytes, expected] : cases) {
        // The reference has to pass the written cases too, since the generated listings are judged
        // by it alone.
        EXPECT_EQ(numbered(referenceLines(bytes)), expected) << "the reference, " << testing::PrintToString(bytes);
        // Chunks of 1 part every CR from its LF, 260 stops one byte short of the limit, and the
        // last size does not split the input at all.
        for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{260}, bytes.size() + 1})
            EXPECT_EQ(cutInChunks(bytes, chunk), expected)
                << testing::PrintToString(bytes) << " in chunks of " << chunk;
    }
}

TEST(LineCutter, MakesTheLinesOfTheReferenceOnGeneratedListings)
{
    std::mt19937 random(20261223);
    for (int file = 0; file < 600; ++file) {
        const std::string bytes = generatedListing(random);
        // At least 1, as chunks of 0 would never reach the end; up to 601, so that a block may
        // hold less than one piece or more than two.
        const std::size_t chunk = 1 + std::uniform_int_distribution<std::size_t>(0, 600)(random);
        ASSERT_EQ(cutInChunks(bytes, chunk), numbered(referenceLines(bytes)))
            << "file " << file << ", chunks of " << chunk;
    }
}

// Lines counted where every line is short and where some are long come out
// with the numbers of cutting them one by one.
TEST(LineCutter, NumbersLinesItOnlyCounted)
{
    // Lengths vary by 0 to 6 bytes. From 255 with CR LF, lines of up to 259 stay whole while 260
    // and 261 make two; from 600 each line makes three pieces (261 + 261 + 78).
    const auto body = [](std::size_t lines, std::size_t length, const char* end) {
        std::string bytes;
        for (std::size_t i = 0; i < lines; ++i)
            bytes += std::string(length + i % 7, 'x') + end;
        return bytes;
    };
    for (const std::string& bytes : {body(9000, 30, "\r\n"), body(500, 255, "\r\n"), body(300, 600, "\n"),
                                     body(2000, 20, "\n") + body(200, 200, "\n") + body(2000, 20, "\n")}) {
        const std::string listing = bytes + "LAST\n";
        LineCutter cutter(LineNumbers::Counted);
        std::size_t given = 0;
        std::uint64_t number = 0;
        for (;;) {
            const std::size_t count = std::min(cutter.room(), listing.size() - given);
            std::memcpy(cutter.appendAt(), listing.data() + given, count);
            given += count;
            cutter.appended(count, given == listing.size());
            if (cutter.fileEnded()) {
                // The listing ends in the five bytes of "LAST" and its line feed, so the line
                // begins five bytes before the end of what is held.
                const std::size_t last = cutter.held() - 5;
                ASSERT_EQ(std::string(cutter.text() + last, 4), "LAST");
                number = cutter.numberOf(cutter.lineStartOf(last, 0));
                break;
            }
            // No line is taken here: all but the open line is dropped, and numberOf() must still
            // account for the lines that went.
            cutter.keepFrom(cutter.openLineStart(0));
        }
        // LAST is the final line, so its number equals the count of all lines.
        EXPECT_EQ(number, referenceLines(listing).size());
    }
}

// Numbers asked for every few lines, so that the lines counted between two
// numbers take every length, come out as the line's place in the listing.
TEST(LineCutter, NumbersLinesAnyDistanceApart)
{
    std::mt19937 random(20270101);
    std::string listing;
    std::vector<std::size_t> starts;
    while (listing.size() < 60'000) {
        starts.push_back(listing.size());
        listing += std::string(std::uniform_int_distribution<std::size_t>(0, 100)(random), 'x') + "\n";
    }
    // No line exceeds 100 bytes, so none is split and both ways of numbering must agree.
    for (const LineNumbers numbers : {LineNumbers::Counted, LineNumbers::ByLineFeeds}) {
        for (std::size_t step = 1; step <= 40; ++step) {
            LineCutter cutter(numbers);
            // The copy does not ask for room(): an empty cutter must hold the whole listing, at
            // most 59,999 + 101 = 60,100 bytes.
            std::memcpy(cutter.appendAt(), listing.data(), listing.size());
            cutter.appended(listing.size(), true);
            ASSERT_TRUE(cutter.fileEnded());
            // With a step of 40 the numbers asked for are 1, 41, 81 and so on.
            for (std::size_t line = 0; line < starts.size(); line += step)
                ASSERT_EQ(cutter.numberOf(starts[line]), line + 1) << "every " << step << " lines";
        }
    }
}

} // namespace
} // namespace qen
