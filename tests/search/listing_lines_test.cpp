#include "search/listing_formatter.h"
#include "search/listing_lines.h"
#include "search/search_engine.h"
#include "system/ansi_text.h"
#include "system/file_reader.h"
#include "tests/search/search_results.h"
#include "tests/support/generated_listings.h"
#include "tests/support/line_rule_reference.h"
#include "tests/support/temp_tree.h"
#include "tests/support/value_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <random>

namespace qen {
namespace {

using test::generatedListing;
using test::referenceMatchingLines;
using test::TempTree;
using test::xs;

// Handed to the searches as their stop flag; it is const and false, so none of them is cut short.
const std::atomic<bool> goOn{false};

// The matching lines of the listing at path as NUMBER:TEXT@START,START...
std::vector<std::string> searchedLines(const std::string& path, const std::string& term, bool matchCase)
{
    FileReader file;
    EXPECT_EQ(file.open(path), 0);
    std::vector<std::string> lines;
    MatchingLineSearch search(fixedTermMatcher(term, matchCase ? CaseMode::Match : CaseMode::Ignore), {}, goOn);
    const ScanResult result = search.search(file, [&](const ShownLine& line) {
        std::string text = std::to_string(line.number) + ":" + std::string(line.text) + "@";
        for (std::size_t i = 0; i < line.submatches.size(); ++i)
            text += (i > 0 ? "," : "") + std::to_string(line.submatches[i].begin);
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
    // clang-format off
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
    // clang-format on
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
    const auto pick = [&](std::size_t below) {
        return std::uniform_int_distribution<std::size_t>(0, below - 1)(random);
    };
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
        // With i % 7 added, neighbouring lines differ in length; starting at 255, some stay under
        // the limit of 261 and some pass it.
        for (std::size_t i = 0; i < lines; ++i)
            bytes += std::string(length + i % 7, 'x') + end;
        return bytes;
    };
    // In the last listing the short lines fill 71934 bytes, so the 70000 x's reach from there to
    // byte 141933, across the block end at 131072.
    const std::vector<std::pair<const char*, std::string>> listings = {
        {"short lines", body(9000, 30, "\r\n")},
        {"lines near the limit", body(500, 255, "\r\n")},
        {"lines over the limit", body(300, 600, "\n")},
        {"long runs between short lines", body(2000, 20, "\n") + body(200, 200, "\n") + body(2000, 20, "\n")},
        {"a long line across the block end", body(2180, 29, "\n") + xs(70000) + "\n"},
    };
    for (const auto& [what, bytes] : listings) {
        for (const bool matchCase : {true, false}) {
            // The body stands before the first match and again between the two, so the second
            // number is right only if the count goes on correctly after a hit.
            const std::string listing = bytes + "10 REM\r\n20 GOSUB 10\r\n" + bytes + "30 GOSUB\r\n";
            const std::vector<std::string> lines = searchedLines(tree.file("BIG.LST", listing), "GOSUB", matchCase);
            EXPECT_EQ(lines, referenceMatchingLines(listing, "GOSUB", matchCase)) << what;
            EXPECT_EQ(lines.size(), 2u) << what;
        }
    }
}

// The lines of a listing as NAME:NUMBER:TEXT, one a line.
class PlainLines : public ListingFormatter {
public:
    void beginListing(std::string_view path, std::string&) override { name_ = path; }
    LinesWanted line(const ShownLine& line, std::string& out) override
    {
        out += name_ + ":" + std::to_string(line.number) + ":" + std::string(line.text) + "\n";
        return LinesWanted::More;
    }
    void endListing(std::uint64_t, std::string&) override {}

private:
    std::string name_;
};

// What the sink was given: the bytes written, a hit, a failure, one after
// the other.
std::string writtenWithLines(const TempTree& tree, unsigned threads, std::size_t outputAhead,
                             std::shared_ptr<const Matcher> matcher = fixedTermMatcher("print", CaseMode::Ignore))
{
    SearchSettings settings{std::move(matcher), threads, {}};
    settings.formatters = [] { return std::make_unique<PlainLines>(); };
    settings.outputAhead = outputAhead;
    std::string written;
    for (const std::string& event : test::treeResults(tree.root(), std::move(settings)))
        written += event.rfind("write ", 0) == 0 ? event.substr(6) : "(" + event + ")\n";
    return written;
}

// With formatters the engine writes each hit's lines before the hit, in
// result order, the same for every number of threads, also when the
// output runs ahead of what is written by more than it may keep (and
// threads wait for room, or give listings back); a listing it cannot read
// to its end is a failure.
// The lines grep would show of a listing of the given bytes: each matching
// line (at most maxMatches) as NUMBER:TEXT, each line of context around them
// as NUMBER-TEXT.
std::vector<std::string> withContextByLines(std::string_view bytes, const SearchTerm& term, const LineChoice& choice)
{
    const std::vector<std::string> texts = test::referenceLines(bytes);
    std::vector<int> kinds(texts.size(), 0); // 0: not shown, 1: context, 2: match
    std::uint64_t matches = 0;
    std::size_t end = texts.size();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Asked before line i is looked at, so a maximum of 0 stops at once with end 0 and nothing
        // is shown.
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
    // Context after a match is added in a second pass, because it may reach past end. A line there
    // is shown as context even if it holds the term: for the lines B and B, at most one match and
    // one line after, the result is "1:B" and "2-B".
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

TEST(MatchingLineSearch, ContextAndAMostOfMatchesAsGrepShowsThem)
{
    TempTree tree;
    std::mt19937 random(19);
    const auto pick = [&](std::size_t below) {
        return std::uniform_int_distribution<std::size_t>(0, below - 1)(random);
    };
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
        const CaseMode caseMode = pick(2) == 0 ? CaseMode::Match : CaseMode::Ignore;
        const SearchTerm term(pick(2) == 0 ? "aB" : "B", caseMode);
        FileReader reader;
        ASSERT_EQ(reader.open(path), 0);
        MatchingLineSearch search(fixedTermMatcher(term.text(), caseMode), choice, goOn);
        std::vector<std::string> shown;
        search.search(reader, [&](const ShownLine& line) {
            shown.push_back(std::to_string(line.number) + (line.kind == LineKind::Match ? ":" : "-") +
                            std::string(line.text));
            return LinesWanted::More;
        });
        ASSERT_EQ(shown, withContextByLines(bytes, term, choice))
            << "file " << file << ", before " << choice.before << ", after " << choice.after << ", at most "
            << choice.maxMatches.value_or(99);
    }
}

// Every line comes with its offset in the file and the bytes that ended it.
TEST(MatchingLineSearch, LinesKnowWhereTheyStandInTheFile)
{
    TempTree tree;
    const std::string bytes = "10 PRINT\r\n20 X\n" + xs(261) + "PRINT\r\n30 PRINT";
    const std::string path = tree.file("A.LST", bytes);
    FileReader reader;
    ASSERT_EQ(reader.open(path), 0);
    MatchingLineSearch search(fixedTermMatcher("PRINT", CaseMode::Match), LineChoice{std::nullopt, 1, 1}, goOn);
    std::vector<std::string> seen;
    search.search(reader, [&](const ShownLine& line) {
        EXPECT_EQ(bytes.substr(line.offset, line.text.size()), line.text);
        seen.push_back(std::to_string(line.number) + "@" + std::to_string(line.offset) + "+" +
                       testing::PrintToString(std::string(line.lineEnd)));
        return LinesWanted::More;
    });
    const std::vector<std::string> expected = {"1@0+\"\\r\\n\"", "2@10+\"\\n\"", "3@15+\"\"", "4@276+\"\\r\\n\"",
                                               "5@283+\"\""};
    EXPECT_EQ(seen, expected);
}

// The file's own lines that hold the term, by the pieces' rule, as
// NUMBER:TEXT@START,START... with the starts in the whole line.
std::vector<std::string> referenceFileLines(const std::string& bytes, const std::string& term)
{
    std::vector<std::string> matching;
    std::size_t number = 0;
    for (std::size_t at = 0; at < bytes.size(); ++number) {
        const std::size_t feed = std::min(bytes.find('\n', at), bytes.size());
        std::string line = bytes.substr(at, feed - at);
        at = feed + 1;
        std::string starts;
        const std::vector<std::string> pieces = test::referenceLines(line);
        for (std::size_t p = 0; p < pieces.size(); ++p)
            for (const std::size_t start : test::referenceStarts(pieces[p], term, true))
                starts += (starts.empty() ? "" : ",") + std::to_string(p * 261 + start);
        if (line.ends_with('\r'))
            line.pop_back();
        if (!starts.empty())
            matching.push_back(std::to_string(number + 1) + ":" + line + "@" + starts);
    }
    return matching;
}

// Lines by line feeds: each matching line whole, however long, with the
// occurrences of all its pieces, numbered as an editor numbers it.
TEST(MatchingLineSearch, TheFilesOwnLinesByLineFeeds)
{
    std::mt19937 random(31);
    const std::vector<std::size_t> lengths = {0, 5, 40, 256, 261, 262, 300, 522, 70000, 140000};
    TempTree tree;
    for (int round = 0; round < 30; ++round) {
        std::string bytes;
        const int lines = 1 + static_cast<int>(random() % 12);
        for (int l = 0; l < lines; ++l) {
            std::string line(lengths[random() % lengths.size()], 'x');
            for (std::size_t at = 0; at + 5 <= line.size(); at += 1 + random() % 400)
                if (random() % 3 == 0)
                    line.replace(at, 5, "PRINT");
            bytes += line + (random() % 2 ? "\r\n" : "\n");
        }
        if (random() % 2)
            bytes += "10 PRINT";
        const std::string path = tree.file("A.LST", bytes);
        FileReader file;
        ASSERT_EQ(file.open(path), 0);
        LineChoice choice;
        choice.byLineFeeds = true;
        MatchingLineSearch search(fixedTermMatcher("PRINT", CaseMode::Match), choice, goOn);
        std::vector<std::string> seen;
        search.search(file, [&](const ShownLine& line) {
            EXPECT_EQ(bytes.substr(line.offset, line.text.size()), line.text);
            std::string text = std::to_string(line.number) + ":" + std::string(line.text) + "@";
            for (std::size_t i = 0; i < line.submatches.size(); ++i)
                text += (i > 0 ? "," : "") + std::to_string(line.submatches[i].begin);
            seen.push_back(text);
            return LinesWanted::More;
        });
        ASSERT_EQ(seen, referenceFileLines(bytes, "PRINT")) << "round " << round;
        EXPECT_EQ(search.bytesRead(), bytes.size());
    }
}

TEST(MatchingLineSearch, ContextByLineFeedsIsWholeLinesToo)
{
    TempTree tree;
    const std::string longLine = xs(70000);
    const std::string bytes = "10 A\n" + longLine + "\r\n20 PRINT\n" + xs(300) + "\n30 B\n40 PRINT\n";
    const std::string path = tree.file("A.LST", bytes);
    FileReader file;
    ASSERT_EQ(file.open(path), 0);
    MatchingLineSearch search(fixedTermMatcher("PRINT", CaseMode::Match), LineChoice{std::nullopt, 1, 1, true}, goOn);
    std::vector<std::string> seen;
    search.search(file, [&](const ShownLine& line) {
        seen.push_back(std::to_string(line.number) + (line.kind == LineKind::Match ? ":" : "-") +
                       std::to_string(line.text.size()) + "@" + std::to_string(line.offset));
        return LinesWanted::More;
    });
    const std::vector<std::string> expected = {"2-70000@5", "3:8@70007", "4-300@70016", "5-4@70317", "6:8@70322"};
    EXPECT_EQ(seen, expected);
}

TEST(SearchEngineLines, EachHitsLinesComeBeforeItInResultOrder)
{
    TempTree tree;
    for (int i = 0; i < 60; ++i) {
        std::string bytes = "10 CLS\r\n";
        if (i % 3 == 0)
            for (int line = 0; line < (i % 9 == 0 ? 3000 : 2); ++line)
                bytes += "20 print \"" + std::to_string(i) + "\"\r\n30 PRINT\r\n";
        // D0 and d0 are merged in the results: their paths differ in case only.
        tree.file((i % 6 == 5 ? std::string("D0") : "d" + std::to_string(i % 5)) + "/L" + std::to_string(i) + ".LST",
                  bytes);
    }
    if (std::filesystem::exists("/proc/self/mem"))
        tree.symlink("d3/BAD.LST", "/proc/self/mem");
    const std::string once = writtenWithLines(tree, 1, std::size_t{24} << 20);
    const std::string l0 = tree.path("d0/L0.LST");
    EXPECT_EQ(
        once.substr(0, once.find("(hit")), l0 + ":2:20 print \"0\"\n" + l0 + ":3:30 PRINT\n" + [&] {
            std::string rest;
            for (int line = 4; line < 6001; line += 2)
                rest += l0 + ":" + std::to_string(line) + ":20 print \"0\"\n" + l0 + ":" + std::to_string(line + 1) +
                        ":30 PRINT\n";
            return rest;
        }());
    EXPECT_EQ(std::count(once.begin(), once.end(), '('), 20 + std::filesystem::exists("/proc/self/mem"));
    if (std::filesystem::exists("/proc/self/mem")) {
        EXPECT_NE(once.find("(listing " + tree.path("d3/BAD.LST")), std::string::npos);
    }
    for (const unsigned threads : {2u, 4u, 9u})
        for (const std::size_t ahead : {std::size_t{24} << 20, std::size_t{2000}})
            EXPECT_EQ(writtenWithLines(tree, threads, ahead), once) << threads << " threads, " << ahead << " ahead";
}

// Run with the short-reads library preloaded to make reads fail (ctest
// EngineWithFailingReads): each listing named FAIL... hands over its first
// bytes, then an I/O error. The lines read before the error are written
// before its message, for every number of threads, also when other threads
// read the failing listings while the results wait for a long one; and the
// room they were kept in is given back, so none is left kept at the end.
TEST(FailingReads, TheLinesBeforeAReadErrorAreWrittenWhateverTheThreads)
{
    if (::dlsym(RTLD_DEFAULT, "qen_read_failures_active") == nullptr ||
        reinterpret_cast<int (*)()>(::dlsym(RTLD_DEFAULT, "qen_read_failures_active"))() == 0)
        GTEST_SKIP() << "runs with the short-reads library preloaded to make reads fail";
    TempTree tree;
    std::string big;
    while (big.size() < (std::size_t{6} << 20))
        big += "10 X = X + 1\r\n";
    tree.file("lst/BIG.LST", "10 PRINT\r\n" + big + "20 PRINT\r\n");
    std::string failing;
    for (int line = 0; line < 3000; ++line)
        failing += "10 PRINT " + std::to_string(line) + "\r\n";
    for (int n = 0; n < 8; ++n)
        tree.file("lst/FAIL" + std::to_string(n) + ".LST", failing);
    const auto written = [&](unsigned threads, std::size_t ahead) {
        SearchSettings settings = test::settingsFor("print", CaseMode::Ignore, threads);
        settings.formatters = [] { return std::make_unique<PlainLines>(); };
        settings.outputAhead = ahead;
        test::RecordingSink sink;
        const int fd = ::open(tree.path("lst").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        std::size_t kept = 1;
        {
            SearchRun run(std::move(settings), SearchTarget::tree(fd, tree.path("lst/")), sink);
            run.work();
            kept = run.outputKept();
        }
        ::close(fd);
        EXPECT_EQ(kept, 0u) << threads << " threads, " << ahead << " ahead";
        std::string text;
        for (const std::string& event : sink.events)
            text += event.rfind("write ", 0) == 0 ? event.substr(6) : "(" + event + ")\n";
        return text;
    };
    const std::string once = written(1, std::size_t{24} << 20);
    const std::string f0 = tree.path("lst/FAIL0.LST");
    EXPECT_NE(once.find(f0 + ":1:10 PRINT 0\n" + f0 + ":2:10 PRINT 1\n"), std::string::npos) << once.substr(0, 300);
    EXPECT_NE(once.find("\n(listing " + f0 + " " + std::to_string(EIO) + ")\n"), std::string::npos);
    EXPECT_EQ(std::count(once.begin(), once.end(), '('), 9);
    for (int round = 0; round < 3; ++round)
        for (const unsigned threads : {2u, 4u, 8u})
            for (const std::size_t ahead : {std::size_t{24} << 20, std::size_t{100000}})
                EXPECT_EQ(written(threads, ahead), once) << threads << " threads, " << ahead << " ahead";
}

// A listing that must hold every term shows the lines that hold any of
// them, and only once it holds them all; the others show nothing.
TEST(SearchEngineLines, EveryTermWantedShowsTheLinesOfListingsThatHoldThemAll)
{
    TempTree tree;
    tree.file("A.LST", "10 OPEN \"X\" FOR INPUT AS #1\n20 PRINT\n30 CLOSE #1\n");
    tree.file("B.LST", "10 OPEN \"X\" FOR INPUT AS #1\n20 CLOSE 1\n");
    // 384 pieces of 261 bytes, far into the listing.
    tree.file("C.LST", std::string(100000, 'x') + "\n10 CLOSE #2\n20 REM OPEN\n");
    tree.file("D.LST", "10 CLOSE #1\n");
    const BuiltMatcher built = buildMatcher(
        MatchRequest{{"OPEN", "CLOSE #"}, TermSyntax::Fixed, CaseMode::Match, TermExtent::Anywhere, TermsWanted::All});
    const std::string a = tree.path("A.LST");
    const std::string c = tree.path("C.LST");
    const std::string expected = a + ":1:10 OPEN \"X\" FOR INPUT AS #1\n" + a + ":3:30 CLOSE #1\n(hit " + a + ")\n" +
                                 c + ":385:10 CLOSE #2\n" + c + ":386:20 REM OPEN\n(hit " + c + ")\n";
    for (const unsigned threads : {1u, 4u})
        EXPECT_EQ(writtenWithLines(tree, threads, std::size_t{24} << 20, built.matcher), expected) << threads;
    EXPECT_EQ(test::hitsOf(test::treeResults(tree.root(), SearchSettings{built.matcher, 2, {}})),
              (std::vector<std::string>{a, c}));
}

} // namespace
} // namespace qen
