#include "platform/ansi_text.h"
#include "platform/file_reader.h"
#include "search/listing_lines.h"
#include "search/listing_reader.h"
#include "search/listing_scan.h"
#include "search/search_engine.h"
#include "search/matching.h"
#include "tests/support/temp_tree.h"
#include "tests/support/value_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>

namespace qen {
namespace {

using test::TempTree;
using test::xs;

// Every line the cutter makes of bytes, handed over chunk bytes at a time,
// as NUMBER:TEXT.
std::vector<std::string> cutInChunks(const std::string& bytes, std::size_t chunk)
{
    ListingLineCutter cutter;
    std::vector<std::string> lines;
    const auto collect = [&](const ListingLine& line, const char* text) {
        lines.push_back(std::to_string(line.number) + ":" + std::string(text + line.begin, line.length));
        return true;
    };
    std::size_t given = 0;
    do {
        const std::size_t count = std::min({chunk, cutter.room(), bytes.size() - given});
        std::memcpy(cutter.appendAt(), bytes.data() + given, count);
        given += count;
        cutter.cut(count, given == bytes.size(), collect);
    } while (given < bytes.size());
    return lines;
}

// The same by the line-by-line reader.
std::vector<std::string> readByLines(const std::string& path)
{
    ListingReader reader;
    std::vector<std::string> lines;
    if (openListing(reader, path) != 0)
        return lines;
    std::string line;
    while (!listingAtEnd(reader) && readListingLine(reader, line) == 0)
        lines.push_back(std::to_string(lines.size() + 1) + ":" + line);
    closeListing(reader);
    return lines;
}

TEST(ListingLineCutter, CutsByTheLineRuleWhereverTheBlocksEnd)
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
    for (const auto& [bytes, expected] : cases)
        for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{260}, bytes.size() + 1})
            EXPECT_EQ(cutInChunks(bytes, chunk), expected) << testing::PrintToString(bytes) << " in chunks of " << chunk;
}

// Listings whose bytes crowd around the places where the line rule cuts.
std::string generatedListing(std::mt19937& random)
{
    const auto pick = [&](std::size_t below) { return std::uniform_int_distribution<std::size_t>(0, below - 1)(random); };
    static const char bytes[] = {'\r', '\n', '\x1A', '\0', 'a', 'B', '\xE4'};
    static const std::size_t lengths[] = {0, 1, 40, 259, 260, 261, 262, 521, 522, 523};
    std::string listing;
    const std::size_t lines = pick(8) == 0 ? 400 : pick(12);
    for (std::size_t line = 0; line < lines; ++line) {
        const std::size_t length = lengths[pick(std::size(lengths))];
        for (std::size_t i = 0; i < length; ++i)
            listing += pick(4) == 0 ? bytes[pick(std::size(bytes))] : 'x';
        static const char* const ends[] = {"\n", "\r\n", "\r", ""};
        listing += ends[pick(4)];
    }
    static const char* const tails[] = {"", "\x1A", "\x1A\x1A", "\r", "\r\x1A", "\n\x1A"};
    return listing + tails[pick(std::size(tails))];
}

TEST(ListingLineCutter, MakesTheLinesOfTheReaderOnGeneratedListings)
{
    TempTree tree;
    std::mt19937 random(20261223);
    for (int file = 0; file < 400; ++file) {
        const std::string bytes = generatedListing(random);
        const std::string path = tree.file("GEN.LST", bytes);
        const std::size_t chunk = 1 + std::uniform_int_distribution<std::size_t>(0, 600)(random);
        ASSERT_EQ(cutInChunks(bytes, chunk), readByLines(path)) << "file " << file << ", chunks of " << chunk;
    }
}

struct MatchCase {
    const char* what;
    std::string bytes;
    std::string term; // as matched: upper-cased when case is ignored
    bool matchCase;
    std::vector<std::string> expected; // NUMBER:TEXT@START,START...
};

std::vector<std::string> matchingLines(const std::string& path, const MatchCase& c)
{
    FileReader file;
    EXPECT_EQ(file.open(path), 0);
    std::vector<std::string> lines;
    const SearchTerm term(c.term, c.matchCase ? CaseMode::Match : CaseMode::Ignore);
    LineMatcher matcher(term);
    const int error = matcher.forEachMatchingLine(file, [&](const MatchingLine& line) {
        std::string text = std::to_string(line.number) + ":" + std::string(line.text) + "@";
        for (std::size_t i = 0; i < line.submatches.size(); ++i)
            text += (i > 0 ? "," : "") + std::to_string(line.submatches[i].begin);
        lines.push_back(text);
    });
    EXPECT_EQ(error, 0);
    return lines;
}

TEST(LineMatcher, GivesEachLineThatHoldsTheTermWithItsNumberAndEveryOccurrence)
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
    for (const auto& c : cases)
        EXPECT_EQ(matchingLines(tree.file("T.LST", c.bytes), c), c.expected) << c.what;
}

// The plain way: the reader's lines, each matched on its own by findTerm.
std::vector<std::string> matchingByLines(const std::string& path, const std::string& term, bool matchCase)
{
    std::vector<std::string> matching;
    for (const std::string& numbered : readByLines(path)) {
        const std::string line = numbered.substr(numbered.find(':') + 1);
        if (findTerm(matchCase ? line : upperAnsi(line), term) > 0)
            matching.push_back(numbered);
    }
    return matching;
}

TEST(LineMatcher, FindsTheLinesOfTheReaderThatHoldTheTermAndTheScannerAgrees)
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
            FileReader reader;
            ASSERT_EQ(reader.open(path), 0);
            const SearchTerm searchTerm(term, matchCase ? CaseMode::Match : CaseMode::Ignore);
            LineMatcher matcher(searchTerm);
            std::vector<std::string> lines;
            matcher.forEachMatchingLine(reader, [&](const MatchingLine& line) {
                lines.push_back(std::to_string(line.number) + ":" + std::string(line.text));
            });
            const std::vector<std::string> expected = matchingByLines(path, term, matchCase);
            ASSERT_EQ(lines, expected) << "file " << file << ", term " << testing::PrintToString(term);
            EXPECT_EQ(scanListing(path, term, matchCase) == ScanResult::Hit, !lines.empty()) << "file " << file;
            hits += !lines.empty();
        }
    }
    // Both outcomes must be common, or the comparison says little.
    EXPECT_GT(hits, 100);
    EXPECT_LT(hits, 550);
}

// Blocks without the term only have their lines counted, fast where every
// line is short; the numbers after them must be the reader's all the same.
TEST(LineMatcher, NumbersLinesAfterBlocksWithoutTheTerm)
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
            const std::string path = tree.file("BIG.LST", bytes + "10 REM\r\n20 GOSUB 10\r\n" + bytes + "30 GOSUB\r\n");
            const std::string term = "GOSUB";
            FileReader reader;
            ASSERT_EQ(reader.open(path), 0);
            const SearchTerm searchTerm(term, matchCase ? CaseMode::Match : CaseMode::Ignore);
            LineMatcher matcher(searchTerm);
            std::vector<std::string> lines;
            EXPECT_EQ(matcher.forEachMatchingLine(reader, [&](const MatchingLine& line) {
                lines.push_back(std::to_string(line.number) + ":" + std::string(line.text));
            }), 0);
            EXPECT_EQ(lines, matchingByLines(path, term, matchCase)) << what;
            EXPECT_EQ(lines.size(), 2u) << what;
        }
    }
}

// The lines grep would show: each matching line (at most maxMatches) as
// NUMBER:TEXT, each line of context around them as NUMBER-TEXT.
std::vector<std::string> withContextByLines(const std::string& path, const SearchTerm& term, const LineChoice& choice)
{
    std::vector<std::string> texts;
    for (const std::string& numbered : readByLines(path))
        texts.push_back(numbered.substr(numbered.find(':') + 1));
    std::vector<int> kinds(texts.size(), 0); // 0: not shown, 1: context, 2: match
    std::uint64_t matches = 0;
    std::size_t end = texts.size();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (choice.maxMatches && matches == *choice.maxMatches) {
            end = i; // the context after the last match is still shown
            break;
        }
        if (!term.isIn(texts[i]))
            continue;
        ++matches;
        kinds[i] = 2;
        for (std::size_t k = i > choice.before ? i - choice.before : 0; k < i; ++k)
            kinds[k] = std::max(kinds[k], 1);
    }
    for (std::size_t i = 0; i < end; ++i)
        if (kinds[i] == 2)
            for (std::size_t k = i + 1; k <= i + choice.after && k < texts.size(); ++k)
                kinds[k] = std::max(kinds[k], 1);
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (kinds[i] > 0)
            shown.push_back(std::to_string(i + 1) + (kinds[i] == 2 ? ":" : "-") + texts[i]);
    return shown;
}

TEST(LineMatcher, ContextAndAMostOfMatchesAsGrepShowsThem)
{
    TempTree tree;
    std::mt19937 random(19);
    const auto pick = [&](std::size_t below) { return std::uniform_int_distribution<std::size_t>(0, below - 1)(random); };
    // Long listings too, so that lines of context lie in the blocks before
    // and after the one that holds a match.
    const std::string filler = [] {
        std::string bytes;
        while (bytes.size() < 70000)
            bytes += "10 REM xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\r\n";
        return bytes;
    }();
    for (int file = 0; file < 300; ++file) {
        std::string bytes = generatedListing(random);
        if (file % 10 == 0)
            bytes = filler.substr(0, 65536 - pick(200)) + "\n20 aB\n" + bytes + filler;
        const std::string path = tree.file("GEN.LST", bytes);
        LineChoice choice;
        choice.before = pick(3);
        choice.after = pick(3);
        if (pick(3) == 0)
            choice.maxMatches = pick(3);
        const SearchTerm term(pick(2) == 0 ? "aB" : "B", pick(2) == 0 ? CaseMode::Match : CaseMode::Ignore);
        FileReader reader;
        ASSERT_EQ(reader.open(path), 0);
        LineMatcher matcher(term, choice);
        std::vector<std::string> shown;
        matcher.forEachMatchingLine(reader, [&](const MatchingLine& line) {
            shown.push_back(std::to_string(line.number) + (line.kind == LineKind::Match ? ":" : "-") +
                            std::string(line.text));
        });
        ASSERT_EQ(shown, withContextByLines(path, term, choice))
            << "file " << file << ", before " << choice.before << ", after " << choice.after << ", at most "
            << choice.maxMatches.value_or(99);
    }
}

// Every line comes with its offset in the file and the bytes that ended it.
TEST(LineMatcher, LinesKnowWhereTheyStandInTheFile)
{
    TempTree tree;
    const std::string bytes = "10 PRINT\r\n20 X\n" + xs(261) + "PRINT\r\n30 PRINT";
    const std::string path = tree.file("A.LST", bytes);
    FileReader reader;
    ASSERT_EQ(reader.open(path), 0);
    const SearchTerm term("PRINT", CaseMode::Match);
    LineMatcher matcher(term, LineChoice{std::nullopt, 1, 1});
    std::vector<std::string> seen;
    matcher.forEachMatchingLine(reader, [&](const MatchingLine& line) {
        EXPECT_EQ(bytes.substr(line.offset, line.text.size()), line.text);
        seen.push_back(std::to_string(line.number) + "@" + std::to_string(line.offset) + "+" +
                       testing::PrintToString(std::string(line.lineEnd)));
    });
    const std::vector<std::string> expected = {"1@0+\"\\r\\n\"", "2@10+\"\\n\"", "3@15+\"\"", "4@276+\"\\r\\n\"",
                                               "5@283+\"\""};
    EXPECT_EQ(seen, expected);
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
    if (std::filesystem::exists("/proc/self/mem"))
        EXPECT_NE(std::find(once.begin(), once.end(), "failure " + tree.path("BAD.LST")), once.end());
}

} // namespace
} // namespace qen
