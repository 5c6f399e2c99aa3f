#include "platform/ansi_text.h"
#include "platform/file_reader.h"
#include "search/listing_lines.h"
#include "search/search_engine.h"
#include "tests/support/generated_listings.h"
#include "tests/support/line_rule_reference.h"
#include "tests/support/temp_tree.h"
#include "tests/support/value_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>

namespace qen {
namespace {

using test::generatedListing;
using test::referenceMatchingLines;
using test::TempTree;
using test::xs;

const std::atomic<bool> goOn{false};

// The matching lines of the listing at path as NUMBER:TEXT@START,START...
std::vector<std::string> searchedLines(const std::string& path, const std::string& term, bool matchCase)
{
    FileReader file;
    EXPECT_EQ(file.open(path), 0);
    std::vector<std::string> lines;
    MatchingLineSearch search(SearchTerm{term, matchCase ? CaseMode::Match : CaseMode::Ignore}, goOn);
    const ScanResult result = search.search(file, [&](const MatchingLine& line) {
        std::string text = std::to_string(line.number) + ":" + std::string(line.text) + "@";
        for (std::size_t i = 0; i < line.starts.size(); ++i)
            text += (i > 0 ? "," : "") + std::to_string(line.starts[i]);
        lines.push_back(text);
        return LinesWanted::More;
    });
    EXPECT_EQ(result, lines.empty() ? ScanResult::NoHit : ScanResult::Hit);
    return lines;
}

struct MatchCase {
    const char* what;
    std::string bytes;
    std::string term; // as matched: upper-cased when case is ignored
    bool matchCase;
    std::vector<std::string> expected; // NUMBER:TEXT@START,START...
};

TEST(MatchingLineSearch, GivesEachLineThatHoldsTheTermWithItsNumberAndEveryOccurrence)
{
    const std::string block = [] {
        std::string bytes;
        while (bytes.size() < 65536 - 3)
            bytes += "10 REM\r\n";
        return bytes.substr(0, 65536 - 3) + "GOSUB\r\n20 GOSUB 10\r\n";
    }();
    const std::vector<MatchCase> cases = {
        {"case must match", "10 PRINT \"Hallo\"\r\n20 GOSUB 100\r\n30 print x\r\n", "print", true, {"3:30 print x@3"}},
        {"case ignored", "10 PRINT \"Hallo\"\r\n20 GOSUB 100\r\n30 print x\r\n", "PRINT", false,
         {"1:10 PRINT \"Hallo\"@3", "3:30 print x@3"}},
        {"umlauts, case ignored", "REM \xE4rger \xC4RGER\n", "\xC4RGER", false, {"1:REM \xE4rger \xC4RGER@4,10"}},
        {"occurrences do not overlap", "aaaaa\n", "aa", true, {"1:aaaaa@0,2"}},
        {"pieces of a long line are lines", xs(261) + "AB\r\nAB\r\n", "AB", true, {"2:AB@0", "3:AB@0"}},
        {"across the 261-byte split", xs(260) + "AB\r\n", "AB", true, {}},
        {"across a line end", "PRI\r\nNT\r\n", "PRINT", true, {}},
        {"CR of the line end is no text", "AB\r\nAB\rC\n", "AB\r", true, {"2:AB\rC@0"}},
        {"NUL inside a line", std::string("A\0B\nB\n", 6), "B", true, {std::string("1:A\0B@2", 7), "2:B@0"}},
        {"last line without line feed", "10 CLS\r\n20 END", "END", true, {"2:20 END@3"}},
        {"the end mark is no text", "AB\x1A", "B\x1A", true, {}},
        {"across the blocks of the read", block, "GOSUB", true,
         {std::to_string((65536 - 3) / 8 + 1) + ":" + "10 REGOSUB@5", std::to_string((65536 - 3) / 8 + 2) + ":20 GOSUB 10@3"}},
        {"none", "10 CLS\r\n", "PRINT", true, {}},
    };
    TempTree tree;
    for (const auto& c : cases) {
        EXPECT_EQ(referenceMatchingLines(c.bytes, c.term, c.matchCase), c.expected) << "the reference, " << c.what;
        EXPECT_EQ(searchedLines(tree.file("T.LST", c.bytes), c.term, c.matchCase), c.expected) << c.what;
    }
}

TEST(MatchingLineSearch, FindsTheLinesOfTheReferenceOnGeneratedListings)
{
    TempTree tree;
    std::mt19937 random(1223);
    const auto pick = [&](std::size_t below) { return std::uniform_int_distribution<std::size_t>(0, below - 1)(random); };
    int hits = 0;
    for (int file = 0; file < 300; ++file) {
        const std::string bytes = generatedListing(random);
        const std::string path = tree.file("GEN.LST", bytes);
        for (const bool matchCase : {true, false}) {
            std::string term = bytes.empty() ? std::string("x") : bytes.substr(pick(bytes.size()), 1 + pick(4));
            if (!matchCase)
                term = upperAnsi(term);
            const std::vector<std::string> lines = searchedLines(path, term, matchCase);
            ASSERT_EQ(lines, referenceMatchingLines(bytes, term, matchCase))
                << "file " << file << ", term " << testing::PrintToString(term);
            hits += !lines.empty();
        }
    }
    // Both outcomes must be common, or the comparison says little.
    EXPECT_GT(hits, 100);
    EXPECT_LT(hits, 550);
}

// Blocks without the term only have their lines counted, fast where every
// line is short; the numbers after them must be the reference's all the same.
TEST(MatchingLineSearch, NumbersLinesAfterBlocksWithoutTheTerm)
{
    TempTree tree;
    const auto body = [](std::size_t lines, std::size_t length, const char* end) {
        std::string bytes;
        for (std::size_t i = 0; i < lines; ++i)
            bytes += std::string(length + i % 7, 'x') + end;
        return bytes;
    };
    const std::vector<std::pair<const char*, std::string>> listings = {
        {"short lines", body(9000, 30, "\r\n")},
        {"lines near the limit", body(500, 255, "\r\n")},
        {"lines over the limit", body(300, 600, "\n")},
        {"long runs between short lines", body(2000, 20, "\n") + body(200, 200, "\n") + body(2000, 20, "\n")},
        {"a long line across the block end", body(2180, 29, "\n") + xs(70000) + "\n"},
    };
    for (const auto& [what, bytes] : listings) {
        for (const bool matchCase : {true, false}) {
            const std::string listing = bytes + "10 REM\r\n20 GOSUB 10\r\n" + bytes + "30 GOSUB\r\n";
            const std::vector<std::string> lines = searchedLines(tree.file("BIG.LST", listing), "GOSUB", matchCase);
            EXPECT_EQ(lines, referenceMatchingLines(listing, "GOSUB", matchCase)) << what;
            EXPECT_EQ(lines.size(), 2u) << what;
        }
    }
}

// With a line sink the engine hands each hit with its lines, in the order of
// one thread whatever the number of threads, and a listing it cannot read
// to its end as a failure.
TEST(SearchEngineLines, EachHitComesWithItsLinesInTheOrderOfOneThread)
{
    TempTree tree;
    for (int i = 0; i < 40; ++i)
        tree.file("d" + std::to_string(i % 5) + "/L" + std::to_string(i) + ".LST",
                  i % 3 == 0 ? "10 CLS\r\n20 print \"" + std::to_string(i) + "\"\r\n30 PRINT\r\n" : "10 CLS\r\n");
    if (std::filesystem::exists("/proc/self/mem"))
        tree.symlink("BAD.LST", "/proc/self/mem");
    std::vector<std::string> once;
    for (const unsigned threads : {1u, 4u}) {
        std::vector<std::string> events;
        SearchSinks sinks;
        sinks.hit = [&](const std::string& hit) { events.push_back("plain hit " + hit); };
        sinks.hitLines = [&](const std::string& hit, const MatchedLines& lines) {
            std::string event = hit;
            for (std::size_t i = 0; i < lines.size(); ++i)
                event += " " + std::to_string(lines[i].number) + ":" + std::string(lines[i].text);
            events.push_back(event);
        };
        sinks.failure = [&](const ReadFailure& failure) { events.push_back("failure " + failure.path); };
        SearchEngine("print", false, threads).searchTree(tree.root() + "/", sinks);
        ASSERT_FALSE(events.empty());
        if (threads == 1)
            once = events;
        else
            EXPECT_EQ(events, once);
    }
    const auto withBothLines = [](const std::string& event) {
        return event.find(" 2:20 print \"") != std::string::npos && event.find(" 3:30 PRINT") != std::string::npos;
    };
    EXPECT_EQ(std::count_if(once.begin(), once.end(), withBothLines), 14);
    const auto plain = [](const std::string& event) { return event.rfind("plain", 0) == 0; };
    EXPECT_EQ(std::count_if(once.begin(), once.end(), plain), 0);
    if (std::filesystem::exists("/proc/self/mem")) {
        EXPECT_NE(std::find(once.begin(), once.end(), "failure " + tree.path("BAD.LST")), once.end());
    }
}

} // namespace
} // namespace qen
